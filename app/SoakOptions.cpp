/*
 * Turns the command line of a soak run into a SoakOptions value, or into a short reason why it
 * cannot. parse walks the arguments once, left to right, starting from the struct's defaults, and
 * sends numbers through parseWhole, which accepts a text only if it is a number to its last
 * character. The range tests sit beside the numbers, so those in a returned value are already in
 * range. A request for help is only noted here; printing usage is left to the caller.
 */
#include "app/SoakOptions.h"

#include <charconv>
#include <string_view>

#include "app/RunOptions.h"

namespace app {

namespace {

// from_chars takes no leading space or plus sign, and the test on end refuses trailing text: "12x"
// stops at the x and fails. The type of out sets the range, so for the uint32_t seed both "-1" and
// "4294967296" fail.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const char* SoakOptions::usage() {
    return "usage: nightward soak [--seed S] [--frames N] [--scene K] [--prefs FILE] [--index FILE] "
           "[--no-kills]\n"
           "Plays the game headless as a monkey: random touches, stick pushes, look-pad drags,\n"
           "presses of visible buttons, keys and shakes, and, more often, what a player can act on\n"
           "(visible buttons, the objects the view can be turned to and walked to), following every\n"
           "scene change. Every frame it checks that the stored stage is one the game can set; at\n"
           "random frames it ends the game with SIGKILL and checks that the store reopens soundly,\n"
           "then starts the game again on that store. It ends with the scenes and stages it reached.\n"
           "  --seed S       the seed of every choice, 0 to 4294967295 (default 1)\n"
           "  --frames N     frames to play in all (default 20000)\n"
           "  --scene K      the scene each start of the game loads, 0 to 12 (default 0)\n"
           "  --prefs FILE   the store, kept afterwards (default: a fresh one, removed at the end)\n"
           "  --index FILE   the scene index (default content/scenes/index.json)\n"
           "  --no-kills     play one life without SIGKILLs\n"
           "Exit status: 0 every check held, 1 a check failed or the game crashed, 2 bad input.\n";
}

std::optional<SoakOptions> SoakOptions::parse(int argc, char** argv, std::string& error) {
    SoakOptions o;
    // Set before the loop so that --index can replace it.
    o.indexPath = RunOptions::gameFile("content/scenes/index.json");
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // The loop goes on, so a bad option after --help still makes parse fail.
            o.help = true;
            continue;
        }
        if (arg == "--no-kills") {
            o.kills = false;
            continue;
        }
        // Tested before a value is looked for, so an unknown option at the end of the line is
        // reported as unknown, not as lacking a value.
        if (arg != "--seed" && arg != "--frames" && arg != "--scene" && arg != "--prefs" &&
            arg != "--index") {
            error = "option " + std::string(arg) + " is not known";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "option " + std::string(arg) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--seed")
            ok = parseWhole(value, o.seed);
        else if (arg == "--frames")
            ok = parseWhole(value, o.frames) && o.frames > 0;
        else if (arg == "--scene")
            ok = parseWhole(value, o.scene) && o.scene >= 0 && o.scene <= 12;
        else if (arg == "--prefs")
            o.prefsPath = value;
        else
            o.indexPath = value;
        // ok stays true for the two paths, so the empty test is what refuses an empty --prefs,
        // which would otherwise mean a fresh store.
        if (!ok || value.empty()) {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
