// The runner's script language and its view commands, checked on the World a run leaves.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "app/Script.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"

namespace {

// A text that must not parse, with the exact message it must give; the gesture test further down
// uses it too.
struct ScriptFault {
    const char* text;
    const char* error;
};

TEST(ScriptParse, FaultsGiveTheLineAndTheReason) {
    const ScriptFault cases[] = {
        {"wait 1\n\njump 3", "line 3: unknown command \"jump\""},
        {"# only a comment\nwait x", "line 2: bad number \"x\" for wait"},
        {"wait 1.5", "line 1: bad number \"1.5\" for wait"},
        {"wait -2s", "line 1: wait needs a time of 0 s or more"},
        {"tap 10", "line 1: usage: tap X Y"},
        {"touch 1 hover 3 4", "line 1: touch needs down, move or up, got \"hover\""},
        {"expect label Title Ready", "line 1: the expected text of a label must be in double quotes"},
        {"expect log \"open", "line 1: a quoted text is not closed"},
        {"expect active Door maybe", "line 1: expected true or false, got \"maybe\""},
        {"expect colour Door",
         "line 1: unknown expectation \"colour\" (stage, scene, label, active, pref, log, near, facing, "
         "slider, timescale, rect, shown or field)"},
        {"pref set Lang text 3", "line 1: pref set needs int or float, got \"text\""},
        {"pref set Lang int 3.5", "line 1: bad number \"3.5\" for the value"},
        {"shake 0", "line 1: shake needs 1 frame or more"},
        {"slide Bar 1.5", "line 1: slide needs a fraction from 0 to 1"},
        {"restart -1", "line 1: restart needs a scene index of 0 or more"},
        {"expect rect Button 1 2 3", "line 1: usage: expect rect NAME X0 Y0 X1 Y1"},
        {"expect field Player moveSpeed", "line 1: usage: expect field NAME FIELD VALUE"},
        {"pref set K float 1e300",
         "line 1: \"1e300\" for the value is not a value a float can hold (0, or 1.2e-38 to 3.4e38 in size)"},
        {"pref set K float -1e-50",
         "line 1: \"-1e-50\" for the value is not a value a float can hold (0, or 1.2e-38 to 3.4e38 in "
         "size)"},
        {"pref set K float 1e-40",
         "line 1: \"1e-40\" for the value is not a value a float can hold (0, or 1.2e-38 to 3.4e38 in size)"},
        {"expect pref K 1e-310",
         "line 1: \"1e-310\" for the expected value is not a value a float can hold "
         "(0, or 1.2e-38 to 3.4e38 in size)"},
        {"pref set K int 2147483648", "line 1: bad number \"2147483648\" for the value"},
    };
    for (const ScriptFault& c : cases) {
        // A new string for each case, so a message left by the row before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(app::Script::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptParse, QuotedTextsKeepHashesSpacesAndEscapes) {
    std::string error;
    // Inside the quotes a hash is plain text and the escapes become a quote and a line break;
    // after the closing quote the hash starts a comment.
    auto script =
        app::Script::parse("expect label A \"# not a comment \\\"x\\\"\\nnext\"  # a comment\n\n", error);
    ASSERT_TRUE(script) << error;
    // Must stop the test on failure, since the next lines index the first command. The comment and
    // the blank line at the end must add no command.
    ASSERT_EQ(script->commands().size(), 1u);
    EXPECT_EQ(script->commands()[0].value, "# not a comment \"x\"\nnext");
    EXPECT_EQ(script->commands()[0].line, 1);
}

TEST(ScriptLoad, FoldersDevicesWithoutEndAndOversizedFilesAreRefused) {
    engine::TemporaryFolder folder("nw-script");
    ASSERT_TRUE(folder.valid());
    // One byte over the limit, and nothing but a comment, so its size is the sole reason to refuse
    // it. The unnamed stream closes at the end of the statement, which puts the bytes on disk
    // before the load.
    std::ofstream(folder.file("big.txt")) << std::string(app::Script::kMostBytes + 1, '#');
    // The line break and "wait 1" are 7 bytes, so this file is exactly kMostBytes long: the
    // largest that must still load.
    std::ofstream(folder.file("fits.txt")) << std::string(app::Script::kMostBytes - 7, '#') << "\nwait 1";
    // The device never reports an end, so load has to give up once past the limit instead of
    // reading until the input stops.
    const std::pair<std::string, std::string> cases[] = {
        {folder.path().string(), "the script " + folder.path().string() + " is a folder, not a file"},
        {"/dev/zero", "the script /dev/zero is over 1 MiB, too big for a script"},
        {folder.file("big.txt"),
         "the script " + folder.file("big.txt") + " is over 1 MiB, too big for a script"},
        {folder.file("none.txt"), "cannot open the script " + folder.file("none.txt")},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(app::Script::load(path, error)) << path;
        EXPECT_EQ(error, message);
    }
    std::string error;
    const auto fits = app::Script::load(folder.file("fits.txt"), error);
    ASSERT_TRUE(fits) << error;
    // The long comment line yields no command, which leaves the wait alone.
    EXPECT_EQ(fits->commands().size(), 1u);
}

// Plays a script and keeps the runner afterwards, so that a test can look into the world the run
// left. A test that plays several scripts calls TearDown between them.
class RunnerView : public ::testing::Test {
  protected:
    // Returns the runner's exit code. The runner and its output stay open until TearDown, which
    // must come before another run because both members are overwritten here.
    int run(const std::string& text, float frameTime = 1.f / 60.f, int scene = 0) {
        std::string error;
        auto script = app::Script::parse(text, error);
        EXPECT_TRUE(script) << error;
        app::RunOptions options;
        const auto dir = std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/runner";
        options.indexPath = (dir / "index.json").string();
        options.scene = scene;
        options.frameTime = frameTime;
        options.prefsPath = prefsPath;
        // The run prints into an unnamed temporary file, which printed() reads back and which
        // vanishes when closed.
        out = std::tmpfile();
        runner = std::make_unique<app::Runner>(options, out);
        return runner->run(*script);
    }
    // Everything the run printed.
    std::string printed() const {
        std::string text;
        // Moves the shared file position, so this belongs after the run, not during it. Rewinding
        // also flushes what was written through the same stream.
        std::rewind(out);
        // The character stays an int until it has been compared, because EOF lies outside the
        // range of an unsigned char.
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        return text;
    }
    void TearDown() override {
        // The runner was given the stream, so it has to go before the stream is closed.
        runner.reset();
        if (out) std::fclose(out);
        // The framework calls TearDown once more after a test that called it itself; with both
        // members null that second call does nothing.
        out = nullptr;
    }
    // How far off the centre of the view the object lies, in degrees.
    float angleOffCentre(const std::string& name) const {
        // Needs a finished run that has not been torn down, a main camera and an object of that
        // name, as none of them is checked.
        const engine::World& w = *runner->world();
        const engine::Camera* cam = engine::Camera::main(w);
        const engine::Vec3 to =
            glm::normalize(w.findObject(name)->transform().position() - cam->transform().position());
        // The dot product of two unit vectors is the cosine of the angle between them. Rounding
        // can lift it just over 1, where acos gives NaN, so it is capped: 1.0000001 becomes 1 and
        // the angle 0.
        return glm::degrees(std::acos(std::min(1.f, glm::dot(to, cam->transform().forward()))));
    }
    std::FILE* out = nullptr;
    std::unique_ptr<app::Runner> runner;
    // Set it before run, which copies it into the options.
    std::string prefsPath;  // empty: a fresh temporary store
};

TEST_F(RunnerView, LookCentresTheObjectTurningTheBodyOnlyAboutTheVertical) {
    ASSERT_EQ(run("look Door\n"), app::Runner::kOk);
    EXPECT_LT(angleOffCentre("Door"), 0.05f);
    // An up vector with y at 1 means the body has no tilt, so any pitch towards the door must come
    // from the view alone.
    const engine::Vec3 bodyUp = runner->world()->findObject("Player")->transform().up();
    EXPECT_NEAR(bodyUp.y, 1.f, 1e-5f) << "the body turns only about the vertical";
}

TEST_F(RunnerView, TeleportPutsThePlayerNearTheObjectFacingIt) {
    ASSERT_EQ(run("teleport Door\n"), app::Runner::kOk);
    const engine::World& w = *runner->world();
    const engine::Vec3 player = w.findObject("Player")->transform().position();
    const engine::Vec3 door = w.findObject("Door")->transform().position();
    // The height difference is set to zero, so the 1.5 is a distance along the floor: offsets of
    // 0.9 and 1.2 would satisfy it.
    EXPECT_NEAR(glm::length(engine::Vec3(player.x - door.x, 0.f, player.z - door.z)), 1.5f, 1e-4f);
    EXPECT_LT(angleOffCentre("Door"), 0.05f);
}

TEST_F(RunnerView, UnknownNameIsAScriptErrorAndAHiddenWidgetFailsThePress) {
    // The two exit codes differ on purpose: a name the scene lacks is a mistake in the script,
    // while a widget that exists but is hidden is a check that failed.
    EXPECT_EQ(run("look Nobody\n"), app::Runner::kBadInput);
    TearDown();
    EXPECT_EQ(run("press HiddenButton\n"), app::Runner::kFailed);
}

// --- the player's gestures, in the walking fixture (scene 3) ---

constexpr int kWalk = 3;

// expect field reads the first component with that field: a number within 1e-4, a bool, a text;
// a dotted field reads through an asset.
TEST_F(RunnerView, ExpectFieldReadsAComponentsFieldByItsSceneName) {
    struct Case {
        const char* script;
        int exit;
    };
    // The height row passes by the tolerance, 1.80001 being within 1e-4 of the field, while 2.1 is
    // well outside it for a speed of 2. A bool must be written as a word, so 0 does not match
    // false. A missing field fails the check, whereas a missing object is bad input.
    for (const Case& c :
         {Case{"expect field Player moveSpeed 2\nexpect field Player height 1.80001\n"
               "expect field Player PauseRotate false\nexpect field Player controlScheme Touch\n",
               app::Runner::kOk},
          Case{"expect field Player moveSpeed 2.1\n", app::Runner::kFailed},
          Case{"expect field Player PauseRotate 0\n", app::Runner::kFailed},
          Case{"expect field Player cameraTarget Eyes\n", app::Runner::kFailed},
          Case{"expect field Player nothing 1\n", app::Runner::kFailed},
          Case{"expect field Nobody moveSpeed 2\n", app::Runner::kBadInput},
          // A dotted field reads through the asset a component holds (the first renderer's material).
          Case{"expect field Lamp material.patternScale 2.5\n", app::Runner::kOk},
          Case{"expect field Lamp material.patternScale 1\n", app::Runner::kFailed},
          Case{"expect field Lamp material.nothing 1\n", app::Runner::kFailed},
          Case{"expect field Lamp shape.size 1\n", app::Runner::kFailed}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script, 1.f / 60.f, 3), c.exit);
        // Closes this case's output and world before the next run replaces them.
        TearDown();
    }
}

TEST_F(RunnerView, StickWalksThePlayerAndExpectNearMeasuresFromTheView) {
    // One second is 60 frames here. The same walk is repeated below with a limit of 3.5 and must
    // fail, which places the post between 3.5 and 4.2 from the view.
    ASSERT_EQ(run("stick 0 1 for 1s\nexpect near NorthPost 4.2\n", 1.f / 60.f, kWalk), app::Runner::kOk);
    const engine::Vec3 at = runner->world()->findObject("Player")->transform().position();
    EXPECT_NEAR(at.z, 2.f, 0.1f) << "a second at the walking speed";
    EXPECT_NEAR(at.x, 0.f, 1e-3f);
    TearDown();
    EXPECT_EQ(run("stick 0 1 for 1s\nexpect near NorthPost 3.5\n", 1.f / 60.f, kWalk), app::Runner::kFailed);
    TearDown();
    // Ten seconds at about 2 units a second would carry the player to z = 20 if nothing stood in
    // the way; the check below wants less than 8.
    ASSERT_EQ(run("stick 0 3 for 10s\nexpect near NorthPost 2.3\n", 1.f / 60.f, kWalk), app::Runner::kOk)
        << "the wall stops the walk";
    EXPECT_LT(runner->world()->findObject("Player")->transform().position().z, 8.f);
}

TEST_F(RunnerView, DragOnThePadTurnsThePlayerAndExpectFacingChecksIt) {
    // 300 pixels at 18 degrees per pixel and second, over frames of 1/60 s: a quarter turn.
    ASSERT_EQ(
        run("expect facing NorthPost 1\ndrag 1200 500 to 1500 500 over 10\nexpect facing EastPost 0.5\n",
            1.f / 60.f, kWalk),
        app::Runner::kOk);
    EXPECT_LT(angleOffCentre("EastPost"), 0.5f);
    TearDown();
    // 100 pixels turn only 30 degrees by the same sum, which leaves the east post about 60 degrees
    // off, far outside the limit of 10.
    EXPECT_EQ(run("drag 1200 500 to 1300 500 over 5\nexpect facing EastPost 10\n", 1.f / 60.f, kWalk),
              app::Runner::kFailed);
    TearDown();
    EXPECT_EQ(run("drag 100 900 to 400 900 over 10\nexpect facing NorthPost 0.01\n", 1.f / 60.f, kWalk),
              app::Runner::kOk)
        << "a drag off the pad turns nothing";
}

TEST_F(RunnerView, ADragAfterLookGoesOnFromTheViewLookLeft) {
    // look pitches the view down at the low post; a small drag right must keep that pitch.
    EXPECT_EQ(
        run("look LowPost\ndrag 1200 500 to 1210 500 over 2\nexpect facing LowPost 4\n", 1.f / 60.f, kWalk),
        app::Runner::kOk);
}

TEST_F(RunnerView, GestureCommandsNeedTheirWidgetsAndWellFormedLines) {
    EXPECT_EQ(run("stick 0 1 for 10\n"), app::Runner::kFailed) << "the buttons scene has no stick";
    // The second row writes FOR in capitals and still gets as far as the check of the time, so the
    // keyword itself was accepted.
    const ScriptFault cases[] = {
        {"stick 0 1 10", "line 1: usage: stick DX DY for N | stick DX DY for Ss"},
        {"stick 0 1 FOR -1s", "line 1: stick needs a time of 0 s or more"},
        {"drag 1 2 to 3 4 over 0", "line 1: drag needs 1 frame or more"},
        {"drag 1 2 3 4 over 5", "line 1: usage: drag X Y to X2 Y2 over N"},
        {"expect near Door", "line 1: usage: expect near NAME METRES | expect facing NAME DEGREES"},
        {"expect facing Door -3", "line 1: expect facing needs a limit of 0 or more"},
    };
    for (const ScriptFault& c : cases) {
        std::string error;
        EXPECT_FALSE(app::Script::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    // Keywords are taken in capitals, and a stick direction may be negative or a fraction.
    EXPECT_TRUE(app::Script::parse("stick 0.5 -1 FOR 2s\ndrag 1 2 TO 3 4 OVER 5\n", error)) << error;
}

// A script and the exit code its run must return.
struct PreludeCase {
    const char* script;
    int status;
};

TEST_F(RunnerView, PrefExpectationsTellStoredFromAbsent) {
    // The last row is the telling one: a key that was never stored must not read as 0. Each run
    // has a fresh store, so the Gold of the first row is gone by the second.
    const PreludeCase cases[] = {
        {"pref set Gold int 7\nexpect pref Gold 7\nexpect pref Silver absent\n", app::Runner::kOk},
        {"expect pref Gold absent\n", app::Runner::kOk},
        {"pref set Gold int 7\nexpect pref Gold absent\n", app::Runner::kFailed},
        {"expect pref Gold 0\n", app::Runner::kFailed},
    };
    for (const PreludeCase& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script;
        TearDown();
    }
}

TEST_F(RunnerView, AQuitWithLinesLeftFailsNamingTheNextLine) {
    EXPECT_EQ(run("press QuitButton\nwait 3\nexpect scene 1\nwait 1\n"), app::Runner::kFailed);
    EXPECT_NE(printed().find("the game quit"), std::string::npos) << printed();
    EXPECT_NE(printed().find("line 3: expect scene 1: not played, the game quit before it"),
              std::string::npos)
        << printed();
    TearDown();
    EXPECT_EQ(run("press QuitButton\nwait 3\n"), app::Runner::kOk) << "a quit in the last line plays it all";
}

TEST_F(RunnerView, RestartStartsANewGameAtTheIntroOnTheStoreAsItWasLeft) {
    // The value saved before the restart must still be there after it, although the scene is back
    // at 0.
    EXPECT_EQ(run("press SaveButton\nwait 2\nrestart\nexpect scene 0\nexpect pref Progressing 3\n"),
              app::Runner::kOk)
        << printed();
    // The scene is loaded directly after the restart line, with the counters in the brackets back
    // at zero.
    EXPECT_NE(printed().find("restart\n[0 0.000s] scene 0 loaded"), std::string::npos) << printed();
}

TEST_F(RunnerView, WaitsTooLongToPlayAreRefusedBeforeTheStart) {
    // 40000000 s at 60 frames a second is 2.4 billion frames, more than a 32-bit int can count.
    // The valid first line must not be played either, hence the empty output.
    EXPECT_EQ(run("wait 1\nwait 40000000s\n"), app::Runner::kBadInput);
    EXPECT_EQ(printed(), "") << "refused before any frame";
    TearDown();
    // The same second is refused at this frame time and accepted at 1e-3, where it takes 1000
    // frames: the number of frames decides, not the length in seconds.
    EXPECT_EQ(run("wait 1s\n", 1e-30f), app::Runner::kBadInput);
    TearDown();
    EXPECT_EQ(run("wait 1s\n", 1e-3f), app::Runner::kOk);
}

TEST_F(RunnerView, WithoutAStoreTheRunPlaysOnAFreshOneAndLeavesThePlayersSaveAlone) {
    // An empty folder stands in for the player's data folder, so anything written there would show
    // up in the check at the end.
    engine::TemporaryFolder home("nw-xdg");
    ASSERT_TRUE(home.valid());
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv returned. Afterwards the pointer
    // serves only to tell a variable that was set from one that was not.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    EXPECT_EQ(run("press SaveButton\nwait 2\nexpect pref Progressing 3\n"), app::Runner::kOk);
    // Taken while the world still exists, as TearDown destroys it and the path is needed
    // afterwards.
    const std::string store = runner->world()->prefs()->path();
    EXPECT_TRUE(std::filesystem::exists(store));
    TearDown();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(store).parent_path())) << "removed at the end";
    EXPECT_EQ(run("expect pref Progressing absent\n"), app::Runner::kOk) << "each run starts empty";
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing written to the player's store";
    // The checks since setenv are all EXPECT, so this point is reached even when one fails; an
    // ASSERT would return early and leave the changed variable to later tests.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A way to spoil the store and what the run must say about it.
struct StoreTrouble {
    const char* name;
    // Prepares the folder and sets path to the store to use. It is a plain function pointer, so
    // the lambdas cannot capture anything.
    void (*make)(const engine::TemporaryFolder& folder, std::string& path);
    std::vector<std::string> told;  // parts of the lines printed on stderr, in order
};

TEST_F(RunnerView, StoreTroubleIsToldOnTheErrorStreamAtOnceAndAtTheEnd) {
    const StoreTrouble cases[] = {
        {"damaged",
         [](const engine::TemporaryFolder& f, std::string& path) {
             path = f.file("prefs.db");
             // The stream is a temporary and closes here, so the damaged content is complete
             // before the run opens it.
             std::ofstream(path) << "not a store";
         },
         {"nightward run: preferences: ", "is not a usable store", "it was moved to", "empty store"}},
        {"a folder",
         [](const engine::TemporaryFolder& f, std::string& path) { path = f.path().string(); },
         {"nightward run: preferences: cannot open", "values are kept in memory only"}},
    };
    for (const StoreTrouble& c : cases) {
        // One folder per case, declared inside the loop so that it outlives the TearDown below and
        // is removed before the next case.
        engine::TemporaryFolder folder("nw-trouble");
        c.make(folder, prefsPath);
        ::testing::internal::CaptureStderr();
        // Trouble with the store is reported but does not fail the run.
        EXPECT_EQ(run("press SaveButton\nwait 2\n"), app::Runner::kOk) << c.name;
        // Has to come before the captured text is fetched, so that lines printed while the runner
        // is destroyed are included.
        TearDown();
        const std::string told = ::testing::internal::GetCapturedStderr();
        size_t at = 0;
        for (const std::string& part : c.told) {
            // Each search starts at the previous hit, so the parts must appear in the order
            // listed.
            at = told.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << part << " in:\n" << told;
            // From npos every later search would fail too and bury the part that is really
            // missing.
            if (at == std::string::npos) break;
        }
    }
    // The folder this path pointed into no longer exists.
    prefsPath.clear();
}

// In a child that drops root's rights, so that the file's permissions hold.
void playOnAReadOnlyStore(const std::string& folder, const std::string& path) {
    { engine::Prefs::open(path)->setInt("Progressing", 1); }  // the run's button stores 3
    // Only now, after the store has been created and given its first value, can write access be
    // taken away.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The child may soon run as another user, who still has to be able to enter this folder and
    // use it; the read-only file is the one obstacle meant to remain.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // Nobody may not reach the source tree (a clone under /root), so the scenes come along.
    const std::filesystem::path scenes = std::filesystem::path(folder) / "scenes";
    std::filesystem::copy(std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/runner", scenes,
                          std::filesystem::copy_options::recursive);
    // The group goes first, because after setuid the process has no right left to change it.
    // Without root nothing needs dropping. Exit code 3 does not match the 0 the test expects, so a
    // failed drop cannot pass unnoticed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
    app::RunOptions options;
    options.indexPath = (scenes / "index.json").string();
    options.prefsPath = path;
    std::FILE* out = std::tmpfile();
    int code = 0;
    {
        std::string error;
        app::Runner runner(options, out);
        code = runner.run(*app::Script::parse("press SaveButton\nwait 2\n", error));
    }
    // Passes the run's own result to the parent and ends the child without returning into the test
    // framework.
    std::_Exit(code);
}

TEST(RunnerStore, AReadOnlyStoreIsToldAtTheStartAndItsLostSaveAtTheEnd) {
    // In this style the child starts the test program afresh and runs just this test, so it does
    // not inherit the threads or state of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::TemporaryFolder folder("nw-read-only");
    // The pattern is matched against the child's error stream. The group in the middle allows any
    // lines between the two messages but keeps their order, and exit code 0 shows that a lost save
    // does not fail the run.
    EXPECT_EXIT(playOnAReadOnlyStore(folder.path().string(), folder.file("prefs.db")),
                ::testing::ExitedWithCode(0),
                "nightward run: preferences: .* is read-only; changes are kept in memory only\n"
                "(.*\n)*nightward run: preferences: could not save to ");
}

}  // namespace
