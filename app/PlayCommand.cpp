// `nightward play --headless` (and `play` where no display can be opened): plays the first
// slice of the story headless on a fresh temporary store, printing its road as the runner does.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/StopSignals.h"

namespace app {

namespace {

constexpr const char* kDefaultStory = "tests/stories/prologue.txt";

const char* playUsage() {
    return "usage: nightward play --headless [--script FILE] [--prefs FILE]\n"
           "Plays the story headless from a fresh install: a new store in a temporary folder,\n"
           "scene 0, the player's actions from the story script (default tests/stories/prologue.txt).\n"
           "  --prefs FILE  play on this store instead (kept afterwards)\n";
}

}  // namespace

int playCommand(int argc, char** argv) {
    std::string scriptPath = RunOptions::gameFile(kDefaultStory);
    std::string prefsPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(playUsage(), stdout);
            return Runner::kOk;
        }
        if (std::strcmp(argv[i], "--headless") == 0) continue;
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            scriptPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--prefs") == 0 && i + 1 < argc) {
            prefsPath = argv[++i];
            continue;
        }
        std::fprintf(stderr, "nightward play: unknown option '%s'\n%s", argv[i], playUsage());
        return Runner::kBadInput;
    }
    std::string error;
    const std::optional<Script> script = Script::load(scriptPath, error);
    if (!script) {
        std::fprintf(stderr, "nightward play: %s\n", error.c_str());
        return Runner::kBadInput;
    }
    RunOptions options;
    options.prefsPath = prefsPath;  // empty: the runner makes a fresh temporary store
    options.scriptPath = scriptPath;
    options.program = "nightward play";
    StopSignals::install();
    Runner runner(options, stdout);
    return runner.run(*script);
}

}  // namespace app
