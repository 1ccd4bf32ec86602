// The bare process the load benchmark compares the game's start with: it reads and parses the
// JSON files it is given, and does nothing else. Exit 0 when every file parsed.

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in || nlohmann::json::parse(text, nullptr, false).is_discarded()) return 1;
    }
    return 0;
}
