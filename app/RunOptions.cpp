/*
 * Turns the command line into a RunOptions value, starting from the defaults in the struct and
 * overwriting them as options are read from left to right, so a repeated option keeps its last
 * value. The first bad option ends the parse with a message in error and no options at all.
 * Numbers must fill their whole argument and lie in range, which spares the runner from checking
 * them again.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace {

// The end check refuses trailing characters, so "12a" fails although from_chars reads 12 from it.
// An empty string fails too.
bool parseInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars accepts "inf" and "nan", so the finite check is needed to keep them out.
bool parseFloat(std::string_view s, float& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string RunOptions::gameFile(const std::string& relative) {
    const char* root = std::getenv("NIGHTWARD_ROOT");
    // An empty NIGHTWARD_ROOT counts as unset.
    return root && *root ? (std::filesystem::path(root) / relative).string() : relative;
}

const char* RunOptions::usage() {
    return "usage: nightward run [--prefs FILE] [--scene N] [--script FILE] [--frames N] [--dt S]\n"
           "                     [--screen WxH] [--index FILE] [--seed N]\n"
           "Starts the game headless and prints one line per event (frame, game time, what happened).\n"
           "  --prefs FILE   the preference store, kept afterwards (default: a fresh store in a\n"
           "                 temporary folder, removed at the end; the player's own save is never touched)\n"
           "  --scene N      the scene to start at, 0 to 12 (default 0)\n"
           "  --script FILE  the commands to play (docs/scripts.md)\n"
           "  --frames N     stop after N frames; without a script the run lasts N frames (default 600)\n"
           "  --dt S         the fixed frame time in seconds (default 1/60)\n"
           "  --screen WxH   the screen size in pixels (default 1920x1080)\n"
           "  --index FILE   the scene index (default content/scenes/index.json)\n"
           "  --seed N       the seed of every random draw, 0 to 4294967295 (default 20240613):\n"
           "                 the same seed and script play the same run\n"
           "Exit status: 0 the script ran and every expect held, 1 an expect failed, 2 bad input.\n";
}

std::optional<RunOptions> RunOptions::parse(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad option later in the line is still an error.
            o.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error =
                "option " + std::string(arg) + (arg.rfind("--", 0) == 0 ? " needs a value" : " is not known");
            return std::nullopt;
        }
        // From here on each option takes a value, and ++i steps over it so that it is not read as
        // an option itself.
        const std::string_view value = argv[++i];
        const std::string bad = "bad value \"" + std::string(value) + "\" for " + std::string(arg);
        if (arg == "--prefs") {
            o.prefsPath = value;
        } else if (arg == "--index") {
            o.indexPath = value;
        } else if (arg == "--script") {
            o.scriptPath = value;
        } else if (arg == "--scene") {
            // The comma expression in the return stores the message first and then returns
            // nullopt.
            if (!parseInt(value, o.scene) || o.scene < 0 || o.scene > 12)
                return error = bad + " (0 to 12)", std::nullopt;
        } else if (arg == "--frames") {
            int n = 0;
            if (!parseInt(value, n) || n < 0)
                return error = bad + " (a whole number of frames)", std::nullopt;
            // Set even for 0, which differs from leaving the option out: an empty optional means
            // no limit was asked for.
            o.frames = n;
        } else if (arg == "--dt") {
            if (!parseFloat(value, o.frameTime) || o.frameTime <= 0.f || o.frameTime > 1.f)
                return error = bad + " (seconds, above 0 and at most 1)", std::nullopt;
        } else if (arg == "--seed") {
            // Parsed straight into the unsigned 32-bit seed, so a minus sign or 4294967296 is
            // refused rather than wrapped.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
            if (ec != std::errc() || end != value.data() + value.size())
                return error = bad + " (a whole number from 0 to 4294967295)", std::nullopt;
        } else if (arg == "--screen") {
            // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails
            // because "1080x2" is not a whole number.
            const size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !parseInt(value.substr(0, x), w) ||
                !parseInt(value.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return error = bad + " (WxH in pixels, e.g. 1920x1080)", std::nullopt;
            o.screen = engine::Vec2(static_cast<float>(w), static_cast<float>(h));
        } else {
            error = "option " + std::string(arg) + " is not known";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
