#pragma once
// The options of `nightward soak`.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// What `nightward soak` was asked to do.
struct SoakOptions {
    uint32_t seed = 1;       ///< seed of the monkey's choices and of the game's random source
    int64_t frames = 20000;  ///< frames to play in all
    int scene = 0;           ///< the scene every life of the game starts at
    std::string prefsPath;   ///< the store; empty means a fresh one in a temporary folder
    std::string indexPath;   ///< the scene index
    bool kills = true;       ///< end lives with SIGKILL at random frames and check the store
    bool help = false;

    /// Parses argv (argv[0] is "soak"); returns nothing and fills error on a bad option.
    static std::optional<SoakOptions> parse(int argc, char** argv, std::string& error);
    /// The text of --help.
    static const char* usage();
};

}  // namespace app
