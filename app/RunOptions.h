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
    std::string prefsPath;  ///< the store; empty means the user's default store
    std::string indexPath = "content/scenes/index.json";
    std::string scriptPath;  ///< empty: no script
    int scene = 0;
    std::optional<int> frames;  ///< frame limit
    float frameTime = 1.f / 60.f;
    engine::Vec2 screen{1920.f, 1080.f};
    uint32_t seed = engine::Random::kDefaultSeed;  ///< seed of the World's random source
    bool help = false;

    /// Parses argv (argv[0] is "run"); returns nothing and fills error on a bad option.
    static std::optional<RunOptions> parse(int argc, char** argv, std::string& error);
    /// The text of --help.
    static const char* usage();
};

}  // namespace app
