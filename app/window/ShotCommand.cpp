// `nightward shot`: plays the game's logic headless, as `run` does, with the renderer drawing
// into a hidden window's off-screen target, and writes the chosen frame as a PNG.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/window/FrameCapture.h"
#include "app/window/SizeOption.h"

namespace app {

namespace {

// Differs from the runner's statuses used here, so a calling script can tell a missing display
// from a failed run.
constexpr int kNoDisplay = 3;

const char* shotUsage() {
    return "usage: nightward shot --frame F --out FILE.png [--scene N] [--script FILE] [--size WxH]\n"
           "                      [--prefs FILE]\n"
           "Plays the game headless from scene N (default 0) with the script's input, draws frame F\n"
           "with the windowed renderer (a display is needed: run it under xvfb-run without one) and\n"
           "writes it to FILE.png. The store is a fresh temporary one unless --prefs names one.\n"
           "Exit status: 0 written, 1 the run ended before frame F or the file could not be written,\n"
           "2 bad input, 3 no display or no OpenGL 3.3.\n";
}

// frame starts at -1 because 0 is a valid frame; that and an empty outPath tell parseShot that a
// required option was not given.
struct ShotOptions {
    int scene = 0;
    int frame = -1;
    std::string scriptPath, outPath, prefsPath;
    glm::ivec2 size{1280, 720};
};

// Each option takes one value, so the loop moves on by two arguments. Numbers are read inside the
// conditions: when number or the range test fails, the chain falls through to the last branch, so
// "--scene -1" is reported as a bad option together with its value. A repeated option overwrites
// the earlier one.
std::optional<ShotOptions> parseShot(int argc, char** argv, std::string& error) {
    ShotOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        // stoi stops at the first character that does not fit, and used tells how far it got:
        // "12x" gives 2 against a size of 3 and is refused. Text without a number, or a number too
        // large for int, throws, and the catch turns that into false.
        auto number = [&](int& out) {
            try {
                size_t used = 0;
                out = std::stoi(value, &used);
                return used == value.size();
            } catch (const std::exception&) {
                return false;
            }
        };
        // The body is empty because number has already stored the value.
        if (arg == "--scene" && hasValue && number(o.scene) && o.scene >= 0) {
        } else if (arg == "--frame" && hasValue && number(o.frame) && o.frame >= 0) {
        } else if (arg == "--script" && hasValue) {
            o.scriptPath = value;
        } else if (arg == "--out" && hasValue) {
            o.outPath = value;
        } else if (arg == "--prefs" && hasValue) {
            o.prefsPath = value;
        } else if (arg == "--size" && hasValue && parseSize(value)) {
            o.size = *parseSize(value);
        } else {
            // A known option at the end of the line lands here too, with no value to show.
            error = "bad option '" + arg + (hasValue ? " " + value : "") + "'";
            return std::nullopt;
        }
        ++i;
    }
    if (o.frame < 0 || o.outPath.empty()) {
        error = "--frame and --out are needed";
        return std::nullopt;
    }
    return o;
}

}  // namespace

int shotCommand(int argc, char** argv) {
    // Help is served only as the first argument; parseShot knows no --help.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(shotUsage(), stdout);
        return Runner::kOk;
    }
    std::string error;
    const std::optional<ShotOptions> o = parseShot(argc, argv, error);
    if (!o) {
        std::fprintf(stderr, "nightward shot: %s\n%s", error.c_str(), shotUsage());
        return Runner::kBadInput;
    }
    // The empty script serves when --script is not given. A failed load replaces it with nothing,
    // so the one test below covers both cases.
    std::optional<Script> script = Script::parse("", error);
    if (!o->scriptPath.empty()) script = Script::load(o->scriptPath, error);
    if (!script) {
        std::fprintf(stderr, "nightward shot: %s\n", error.c_str());
        return Runner::kBadInput;
    }
    RunOptions run;
    run.prefsPath = o->prefsPath;  // empty: the runner makes a fresh temporary store
    run.program = "nightward shot";
    run.scriptPath = o->scriptPath;
    run.scene = o->scene;

    const std::unique_ptr<FrameCapture> capture = FrameCapture::open(o->size, error);
    if (!capture) {
        std::fprintf(stderr, "nightward shot: %s\n", error.c_str());
        return kNoDisplay;
    }
    const int code = capture->play(run, *script, o->frame);
    // With any other status the picture decides: if the frame was drawn it is written, whatever
    // the run returned.
    if (code == Runner::kBadInput) return code;
    const std::optional<engine::Screenshot>& picture = capture->picture();
    if (!picture) {
        std::fprintf(stderr, "nightward shot: the run ended before frame %d\n", o->frame);
        return Runner::kFailed;
    }
    if (!picture->savePng(o->outPath, error)) {
        std::fprintf(stderr, "nightward shot: %s\n", error.c_str());
        return Runner::kFailed;
    }
    // play draws a single frame, so the renderer's figures are still those of the picture.
    const engine::FrameStats& s = capture->stats();
    std::printf("wrote %s (%dx%d, %d draw calls, %d batches, %ld triangles, %d lights)\n", o->outPath.c_str(),
                o->size.x, o->size.y, s.drawCalls, s.batches, s.triangles, s.lights);
    return Runner::kOk;
}

}  // namespace app
