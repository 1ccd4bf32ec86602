// The HUD's font has a glyph for every character of every player-facing text: the literals
// of the game's sources (the text table, subtitles, panels) and the texts of the scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/gl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands over the file's bytes as they are, so multi-byte UTF-8 characters reach the
// decoder whole. A file that cannot be opened reads as an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The string literals of a C++ source, escapes undone (raw strings too).
std::vector<std::string> literals(const std::string& source) {
    std::vector<std::string> out;
    for (size_t i = 0; i < source.size(); ++i) {
        // Quotes and apostrophes in a line comment must not open a literal. A "//" inside a string
        // is not seen here, because the branches below consume strings whole.
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        // Tested before the plain quote, which would otherwise read the raw string with escapes.
        // For R"(ab)" at 0, end is 5, two characters are taken from 3, and i lands on the closing
        // quote at 6.
        if (source.compare(i, 3, "R\"(") == 0) {
            const size_t end = source.find(")\"", i + 3);
            if (end == std::string::npos) break;
            out.push_back(source.substr(i + 3, end - i - 3));
            i = end + 1;
            continue;
        }
        if (source[i] == '\'') {  // a character literal, which may be '"'
            // The search starts past the character itself, so a quoted quote does not end it
            // early: from i + 2 for '"', from i + 3 for '\''.
            i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
            if (i == std::string::npos) break;
            continue;
        }
        if (source[i] != '"') continue;
        std::string text;
        for (++i; i < source.size() && source[i] != '"'; ++i) {
            if (source[i] == '\\' && i + 1 < source.size()) {
                ++i;
                // An escaped quote is taken here as text, so it does not end the literal.
                text += source[i] == 'n' ? '\n' : source[i];
            } else {
                text += source[i];
            }
        }
        out.push_back(text);
    }
    return out;
}

// Walks arrays and objects to any depth. Iterating an object gives its values, so the keys, which
// are not shown as text, are left out.
void jsonTexts(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_structured())
        for (const auto& item : j) jsonTexts(item, out);
}

// Pads to at least four hex digits: 0xE9 gives U+00E9, 0x1F000 gives U+1F000.
std::string describe(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

TEST(Glyphs, EveryCharacterOfEveryTextAndSceneHasAGlyph) {
    engine::FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(engine::FontLibrary::defaultPath(), error)) << error;
    const fs::path root = NW_SOURCE_DIR;
    std::vector<std::pair<std::string, std::string>> texts;  // where, text
    for (const auto& entry : fs::recursive_directory_iterator(root / "game"))
        if (entry.path().extension() == ".cpp")
            for (std::string& t : literals(fileText(entry.path())))
                texts.emplace_back(entry.path().string(), t);
    for (const auto& entry : fs::recursive_directory_iterator(root / "content"))
        if (entry.path().extension() == ".json") {
            std::vector<std::string> found;
            jsonTexts(nlohmann::json::parse(fileText(entry.path())), found);
            for (std::string& t : found) texts.emplace_back(entry.path().string(), t);
        }
    // Guards against passing on nothing, as when the folders hold few matching files.
    ASSERT_GT(texts.size(), 100u);
    size_t characters = 0, nonAscii = 0;
    for (const auto& [where, text] : texts) {
        for (char32_t c : engine::FontLibrary::decode(text)) {
            ++characters;
            nonAscii += c > 0x7f;
        }
        for (char32_t c : fonts.missingGlyphs(text))
            ADD_FAILURE() << where << ": no glyph for " << describe(c) << " in \"" << text << "\"";
    }
    EXPECT_GT(nonAscii, 100u) << "the Japanese, Chinese, Korean and Russian texts were read";
}

TEST(Glyphs, TheFontReportsWhatItLacks) {
    engine::FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(engine::FontLibrary::defaultPath(), error)) << error;
    EXPECT_TRUE(fonts.missingGlyphs("Open door 扉を開ける 开门 문 열기 Открыть").empty());
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The four bytes decode to U+1F000.
    EXPECT_EQ(fonts.missingGlyphs("a\xF0\x9F\x80\x80"
                                  "b"),
              (std::vector<char32_t>{0x1F000}))
        << "a mahjong tile is not in Noto Sans CJK";
    // C3 A9 is the two-byte form of U+00E9. FF never occurs in UTF-8, so it decodes to one
    // replacement character, U+FFFD.
    EXPECT_EQ(engine::FontLibrary::decode("\xC3\xA9\xFF"), (std::vector<char32_t>{0xE9, 0xFFFD}));
}

TEST(Glyphs, MissingFontIsAClearError) {
    engine::FontLibrary fonts;
    std::string error;
    EXPECT_FALSE(fonts.open("/nonexistent/font.ttc", error));
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos);
}

}  // namespace
