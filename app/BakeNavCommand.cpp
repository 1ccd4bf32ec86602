// `nightward bake-nav`: voxelises the walkable geometry of every listed scene and writes the
// layers into content/navigation, where the game finds them at load instead of voxelising again.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/NavBake.h"
#include "app/RunOptions.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: nightward bake-nav [--index FILE] [--out FOLDER] [--check]\n"
    "Loads every scene of the index as the game does (at each progress stage) and writes the\n"
    "voxelised layers of each walkable geometry into one file, named after a hash of the geometry\n"
    "and its settings; layer files that no scene uses are removed. The game builds a scene's\n"
    "navigation at load without them, only more slowly.\n"
    "  --index FILE   the scene index (default content/scenes/index.json)\n"
    "  --out FOLDER   where the files go (default: navigation/ beside the index's folder)\n"
    "  --check        write nothing; say how the folder differs from a fresh bake\n"
    "Exit status: 0 written (or up to date), 1 --check found differences, 2 bad input.\n";

// kBadInput also covers a folder that cannot be written, so a script sees 2 for every failure and
// 1 only from --check.
constexpr int kOk = 0, kStale = 1, kBadInput = 2;

// An empty outFolder means --out was not given, and the command then derives the folder from the
// index.
struct Options {
    std::string indexPath = RunOptions::gameFile("content/scenes/index.json");
    std::string outFolder;
    bool check = false;
    bool help = false;
};

// Starts at 1 to skip the command's own name and stops at the first fault. A repeated option
// overwrites the earlier value, so the last one counts.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--index" || arg == "--out") {
            // An empty value is refused like a missing one, since an empty outFolder already
            // stands for "not given".
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "nightward bake-nav: %s needs a value\n", argv[i]);
                return false;
            }
            (arg == "--index" ? options.indexPath : options.outFolder) = argv[++i];
        } else {
            std::fprintf(stderr, "nightward bake-nav: unknown option '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// Joins with single spaces and none at the ends: {0, 3, 12} gives "0 3 12", and an empty list
// gives an empty text.
std::string scenesText(const std::vector<int>& scenes) {
    std::string text;
    for (const int s : scenes) text += (text.empty() ? "" : " ") + std::to_string(s);
    return text;
}

}  // namespace

int bakeNavCommand(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return kBadInput;
    }
    // Comes after the whole line has parsed, so --help beside an unknown option still ends as bad
    // input.
    if (options.help) {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    std::string error;
    std::filesystem::path folder = options.outFolder;
    if (folder.empty()) folder = NavBake::folderOf(options.indexPath, error);
    std::vector<NavBake::File> files;
    // An empty folder stops here before the slow bake starts. It has two causes: the index could
    // not be read, which fills error, or it was read but yields no folder, which leaves error
    // empty and needs the fallback text below.
    if (folder.empty() || !NavBake::bake(options.indexPath, files, error)) {
        std::fprintf(stderr, "nightward bake-nav: %s\n",
                     error.empty() ? "the index names no folder" : error.c_str());
        return kBadInput;
    }
    // This branch must return before the write below, as --check promises to leave the folder
    // alone.
    if (options.check) {
        const std::vector<std::string> lines = NavBake::differences(folder, files);
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        if (lines.empty()) return kOk;
        std::printf("the baked navigation is out of date: run ./nightward bake-nav\n");
        return kStale;
    }
    std::vector<std::string> removed;
    if (!NavBake::write(folder, files, removed, error)) {
        std::fprintf(stderr, "nightward bake-nav: %s\n", error.c_str());
        return kBadInput;
    }
    // The list is printed only after every write and removal has succeeded. A failed write prints
    // none of it, though some files may have been replaced by then.
    for (const NavBake::File& file : files)
        std::printf("%s  %zu bytes  scenes %s\n", (folder / file.name).string().c_str(), file.bytes.size(),
                    scenesText(file.scenes).c_str());
    for (const std::string& name : removed) std::printf("removed %s\n", (folder / name).string().c_str());
    return kOk;
}

}  // namespace app
