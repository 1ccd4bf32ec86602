// The bare process the load benchmark compares the game's start with: it reads and parses the
// JSON files it is given, and does nothing else. Exit 0 when every file parsed. Built twice: with
// nlohmann's own reader, and (NW_PARSE_WITH_GAME_READER) with the reader the game loads with.

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#ifdef NW_PARSE_WITH_GAME_READER
#include "engine/core/JsonReader.h"
#endif

namespace {

bool parses(const std::string& text) {
#ifdef NW_PARSE_WITH_GAME_READER
    try {
        (void)engine::JsonReader::parse(text);
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
#else
    return !nlohmann::json::parse(text, nullptr, false).is_discarded();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in || !parses(text)) return 1;
    }
    return 0;
}
