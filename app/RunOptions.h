#pragma once
// The options of `nightward run`.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace app {

/// What `nightward run` was asked to do.
struct RunOptions {
    /// A file of the game's own (its scenes, its stories): under $NIGHTWARD_ROOT when the
    /// driver sets it, else relative to the current folder. Paths the caller gives are the
    /// caller's and are never moved.
    static std::string gameFile(const std::string& relative);

    std::string prefsPath;  ///< the store; empty means a fresh one in a temporary folder
    std::string indexPath = gameFile("content/scenes/index.json");
    std::string scriptPath;  ///< empty: no script
    int scene = 0;
    std::optional<int> frames;  ///< frame limit
    float frameTime = 1.f / 60.f;
    engine::Vec2 screen{1920.f, 1080.f};
    uint32_t seed = engine::Random::kDefaultSeed;  ///< seed of the World's random source
    bool help = false;
    std::string program = "nightward run";  ///< names the command in error messages

    /// Parses argv (argv[0] is "run"); returns nothing and fills error on a bad option.
    static std::optional<RunOptions> parse(int argc, char** argv, std::string& error);
    /// The text of --help.
    static const char* usage();
};

}  // namespace app
