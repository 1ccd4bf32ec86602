// Entry point of the game's executables: dispatches to the subcommands. Built twice: the
// full game, and (with NW_HEADLESS_ONLY) the headless one that ./nightward run, prefs and soak
// start, which links no window, sound or font library and so starts in a fraction of the time.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "app/HugePageHeap.h"
#include "engine/core/Sanitizers.h"

namespace {

#ifdef NW_HEADLESS_ONLY
// Every run of a script starts this program and loads a scene: its heap goes on huge pages,
// before the program's own static set-up (the class registries) so that that lands there too.
__attribute__((constructor(101))) void heapOnHugePages() {
    app::HugePageHeap::reserve(4u << 20);
}
#endif

#if defined(NW_HEADLESS_ONLY) && !defined(NW_SANITIZED)
// What a command leaves when it returns: it has closed its store and written its output, and what
// would run at exit only frees the class registries and the prefab cache, memory the system takes
// back anyway. The headless program skips that; a sanitizer's build keeps the usual exit, at
// which its checks run.
#define NW_QUICK_EXIT 1
[[noreturn]] void finish(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}
#endif

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* help;
};

constexpr Command kCommands[] = {
    {"run", app::runCommand, "the headless runner: a scene, a script, printed events"},
#ifdef NW_HEADLESS_ONLY
    {"play", app::playCommand, "play the story headless (this build opens no window)"},
#else
    {"play", app::windowPlayCommand, "play the game in a window (--headless: the story without one)"},
    {"shot", app::shotCommand, "play headless logic with the renderer on and write a screenshot"},
#endif
    {"prefs", app::prefsCommand, "print every key of a preference store"},
    {"soak", app::soakCommand, "play every scene as a monkey, with SIGKILLs and checks of the store"},
    {"bake-nav", app::bakeNavCommand, "write the voxelised navigation layers of every scene"},
};

int usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nightward <command> [options]   (<command> --help for its options)\ncommands:\n");
    for (const Command& c : kCommands) std::fprintf(out, "  %-8s %s\n", c.name, c.help);
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(stderr);
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") return usage(stdout);
    for (const Command& c : kCommands)
        if (name == c.name) {
            const int code = c.run(argc - 1, argv + 1);
#ifdef NW_QUICK_EXIT
            finish(code);
#endif
            return code;
        }
    std::fprintf(stderr, "nightward: unknown command '%s'\n", name.c_str());
    return usage(stderr);
}
