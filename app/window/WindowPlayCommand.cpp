// `nightward play`: the game in a window on the player's own store, from scene 0 as the game
// starts (or --scene N). Without a display it says so in one line and plays the headless
// story instead, as `play --headless` does.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/window/GameWindow.h"
#include "app/window/SizeOption.h"
#include "app/window/WindowGame.h"
#include "engine/audio/openal/AlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"

namespace app {

namespace {

const char* windowPlayUsage() {
    return "usage: nightward play [--prefs FILE] [--scene N] [--size WxH] [--fullscreen]\n"
           "       nightward play --headless [--script FILE] [--prefs FILE]\n"
           "Opens the game's window on the player's store (the XDG data folder, or --prefs FILE)\n"
           "at scene N (default 0). The mouse is a finger; W A S D walk (the stick), E acts,\n"
           "F the torch, Tab the inventory, Q shakes the phone (puts the tool away or takes it\n"
           "out), Escape pauses, F11 full screen.\n"
           "Without a display, or with --headless, the story plays headless instead.\n";
}

struct PlayOptions {
    bool headless = false;
    std::string prefsPath;
    int scene = 0;
    WindowOptions window;
    // These are pointers into argv, not copies, so argv must outlive the options.
    std::vector<char*> headlessArgs;  // what the headless story takes (--script, --prefs)
};

// Walks the arguments once; an option that takes a value uses up the next argument too. One given
// last, without its value, fails its hasValue test and ends in the final branch as unknown. On
// failure the result is empty and error says why.
std::optional<PlayOptions> parsePlay(int argc, char** argv, std::string& error) {
    PlayOptions o;
    // headlessArgs is laid out like argv, name first, because playCommand receives it as its own
    // argc and argv.
    o.headlessArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.window.fullscreen = true;
        } else if (arg == "--prefs" && hasValue) {
            o.prefsPath = argv[i + 1];
            // Kept in both forms: the window uses prefsPath, and the headless story, which takes
            // over when no window opens, needs the raw pair.
            o.headlessArgs.insert(o.headlessArgs.end(), {argv[i], argv[i + 1]});
            ++i;
        } else if (arg == "--script" && hasValue) {
            o.headless = true;  // a script is the headless story's
            o.headlessArgs.insert(o.headlessArgs.end(), {argv[i], argv[i + 1]});
            ++i;
        } else if (arg == "--size" && hasValue && parseSize(argv[i + 1])) {
            o.window.size = *parseSize(argv[++i]);
        } else if (arg == "--scene" && hasValue) {
            try {
                size_t used = 0;
                o.scene = std::stoi(argv[i + 1], &used);
                // stoi reads "3x" as 3 with used at 1, short of the length 2, so it is refused
                // here. The throw shares the catch with stoi's own errors for text without a
                // number or one too large for an int.
                if (used != std::strlen(argv[i + 1]) || o.scene < 0) throw std::invalid_argument("scene");
            } catch (const std::exception&) {
                error = std::string("bad scene '") + argv[i + 1] + "'";
                return std::nullopt;
            }
            ++i;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

// Sets the game up in order of dependence: scene index, store, renderer, World, then the loop. A
// failure in one of the first four returns kBadInput, while a missing sound device only leaves the
// game silent. The window belongs to the caller and outlives everything made here.
int playWindowed(const PlayOptions& o, GameWindow& window) {
    std::string error;
    engine::SceneIndex index;
    engine::LoadError loadError;
    if (!index.load(RunOptions().indexPath, loadError)) {
        std::fprintf(stderr, "nightward play: %s\n", loadError.message().c_str());
        return Runner::kBadInput;
    }
    // The store's own lines (set aside, in memory only, read-only) are printed as they come;
    // the window shows them too.
    engine::Log::setSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    const std::string prefsPath = o.prefsPath.empty() ? engine::Prefs::defaultPath() : o.prefsPath;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open(prefsPath);
    if (!prefs) {
        std::fprintf(stderr, "nightward play: cannot open the preference store %s\n", prefsPath.c_str());
        return Runner::kBadInput;
    }
    engine::FrameRenderer renderer;
    if (!renderer.init(engine::FontLibrary::defaultPath(), error)) {
        std::fprintf(stderr, "nightward play: %s\n", error.c_str());
        return Runner::kBadInput;
    }
    std::string contentError;
    std::unique_ptr<engine::World> world = engine::WorldFactory::create(
        prefs.get(), index, [&](const engine::LoadError& e) { contentError = e.message(); });
    // Set before startAt, so that the scene begins with the real screen size.
    engine::Input::of(*world).setScreenSize(glm::vec2(window.drawableSize()));
    world->startAt(o.scene);
    // The callback given to create fills contentError, so checking after startAt covers errors
    // reported during either call. A later error overwrites an earlier one.
    if (!contentError.empty()) {
        std::fprintf(stderr, "nightward play: %s\n", contentError.c_str());
        return Runner::kBadInput;
    }
    WindowGame game(window, *world, renderer);
    std::unique_ptr<engine::AlAudioOutput> sound = engine::AlAudioOutput::openDevice(error);
    // The callback holds sound by reference, which stays valid because it is called only from
    // frame(), inside run().
    if (sound)
        game.afterFrame([&](const engine::World& w, bool held) { sound->update(w, held); });
    else
        std::fprintf(stderr, "nightward play: %s: the game runs silent\n", error.c_str());
    const int code = game.run();
    world.reset();  // before the store it writes to
    // Removed after the World, so that anything logged during its destruction is still printed.
    engine::Log::setSink({});
    return code;
}

}  // namespace

int windowPlayCommand(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(windowPlayUsage(), stdout);
        return Runner::kOk;
    }
    std::string error;
    std::optional<PlayOptions> o = parsePlay(argc, argv, error);
    if (!o) {
        std::fprintf(stderr, "nightward play: %s\n%s", error.c_str(), windowPlayUsage());
        return Runner::kBadInput;
    }
    if (!o->headless) {
        // Only a window that cannot open leads on to the headless story; once it is open,
        // playWindowed's result is final, even a failure.
        std::unique_ptr<GameWindow> window = GameWindow::open(o->window, error);
        if (window) return playWindowed(*o, *window);
        std::fprintf(stderr, "nightward play: %s; playing the story headless instead\n", error.c_str());
    }
    return playCommand(static_cast<int>(o->headlessArgs.size()), o->headlessArgs.data());
}

}  // namespace app
