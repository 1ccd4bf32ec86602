// The shipped main menu under a player's finger: full-screen panels take the taps that land
// on them, so nothing beneath them is pressed by mistake.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Runner.h"
#include "app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// Plays a script on the shipped scenes from an empty store in a folder of its own.
class ShippedMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nw-menu-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        closeRunner();
        fs::remove_all(folder_);
    }

    int play(const std::string& text) {
        std::string error;
        const auto script = app::Script::parse(text, error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        closeRunner();
        fs::remove(folder_ / "prefs.db");
        const fs::path root(NW_SOURCE_DIR);
        app::RunOptions options;
        options.indexPath = (root / "content/scenes/index.json").string();
        options.prefsPath = (folder_ / "prefs.db").string();
        out_ = std::tmpfile();
        runner_ = std::make_unique<app::Runner>(options, out_);
        return runner_->run(*script);
    }
    const engine::World& world() const { return *runner_->world(); }
    bool active(const char* name) const {
        const engine::GameObject* o = world().findObjectIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    void closeRunner() {
        runner_.reset();
        if (out_) std::fclose(out_);
        out_ = nullptr;
    }

    // Screen points (1920x1080) of two buttons of the menu.
    static constexpr const char* kContinueAt = "960 760";
    static constexpr const char* kExitAt = "960 140";

  private:
    fs::path folder_;
    std::FILE* out_ = nullptr;
    std::unique_ptr<app::Runner> runner_;
};

// A returning player at stage 1 with every disk, in the menu with the intro panel up.
const std::string kAtTheMenu =
    "pref set Progressing int 1\n"
    "pref set Disk int 10\n"
    "wait 3.5s\n"
    "expect scene 10\n"
    "expect active IntroPanel true\n";

TEST_F(ShippedMenuTest, TheFirstTapOnlyDismissesTheIntroPanel) {
    for (const char* at : {kContinueAt, kExitAt}) {
        SCOPED_TRACE(at);
        ASSERT_EQ(play(kAtTheMenu + "tap " + at + "\nwait 3\n"), app::Runner::kOk);
        EXPECT_EQ(world().sceneIndex(), 10) << "the button under the panel loaded a scene";
        EXPECT_FALSE(world().quitRequested()) << "the button under the panel quit the game";
        EXPECT_FALSE(active("IntroPanel"));
    }
}

TEST_F(ShippedMenuTest, TheGalleryBlocksTheMenuAndCloses) {
    ASSERT_EQ(play(kAtTheMenu + "tap 60 60\nwait 2\npress ArtsButton\nwait 3\n" + "tap " + kContinueAt +
                   "\nwait 3\n"),
              app::Runner::kOk);
    EXPECT_EQ(world().sceneIndex(), 10) << "Continue was pressed through the gallery";
    EXPECT_TRUE(active("GalleryPanel"));
    ASSERT_EQ(
        play(kAtTheMenu + "tap 60 60\nwait 2\npress ArtsButton\nwait 3\npress GalleryCloseButton\nwait 3\n" +
             "expect active GalleryPanel false\npress ContinueButton\nwait 3\nexpect scene 3\n"),
        app::Runner::kOk);
}

}  // namespace
