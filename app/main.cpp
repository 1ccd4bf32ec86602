// Entry point of the game's executable: dispatches to the subcommands.

#include <cstdio>
#include <cstring>
#include <string>

namespace {
int usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: nightward <command> [options]\n"
                 "commands:\n"
                 "  help     this text\n");
    return out == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(stderr);
    const std::string command = argv[1];
    if (command == "help" || command == "--help" || command == "-h") return usage(stdout);
    std::fprintf(stderr, "nightward: unknown command '%s'\n", command.c_str());
    return usage(stderr);
}
