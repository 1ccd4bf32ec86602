// The fast JSON reader against nlohmann's own: for every text, the same tree (kinds of number
// included, doubles to the bit) or the same fault (kind, words and place).

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/JsonReader.h"

namespace {

using Json = nlohmann::json;

// Equal as trees, and every number of the same kind and, for doubles, the same bits.
::testing::AssertionResult sameTree(const Json& a, const Json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": kinds " << a.type_name() << " and " << b.type_name();
    if (a.is_number_float() &&
        std::bit_cast<uint64_t>(a.get<double>()) != std::bit_cast<uint64_t>(b.get<double>()))
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " and " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key())
                return ::testing::AssertionFailure() << at << ": keys " << i.key() << ", " << j.key();
            if (auto r = sameTree(*i, *j, at + "/" + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (size_t k = 0; k < a.size(); ++k)
            if (auto r = sameTree(a[k], b[k], at + "/" + std::to_string(k)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << at << ": values differ";
}

// What a reader makes of a text: its tree, or the words of the exception it threw.
struct Outcome {
    Json tree;
    std::string fault;
};

template <class Read>
Outcome outcomeOf(Read read, const std::string& text) {
    try {
        return {read(text), ""};
    } catch (const Json::exception& e) {
        return {nullptr, e.what()};
    }
}

// RapidJSON's reading alone takes exactly what nlohmann takes (but a byte-order mark in front and
// a zero byte, where nlohmann stops reading) and makes
// the same tree of it; with nlohmann behind it, the reader gives the same trees and faults.
::testing::AssertionResult readsAsNlohmann(const std::string& text) {
    const Outcome own = outcomeOf([](const std::string& t) { return Json::parse(t); }, text);
    Json fastTree;
    const bool fastRead = engine::JsonReader::read(text, fastTree);
    const bool leftToNlohmann = text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string::npos;
    if (fastRead != (own.fault.empty() && !leftToNlohmann))
        return ::testing::AssertionFailure() << "RapidJSON alone " << (fastRead ? "took" : "refused")
                                             << " it; nlohmann says \"" << own.fault << "\"";
    if (fastRead)
        if (auto same = sameTree(fastTree, own.tree); !same) return same;
    const Outcome whole = outcomeOf([](const std::string& t) { return engine::JsonReader::parse(t); }, text);
    if (whole.fault != own.fault)
        return ::testing::AssertionFailure()
               << "faults \"" << whole.fault << "\" and \"" << own.fault << "\"";
    return sameTree(whole.tree, own.tree);
}

class JsonReaderParity : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonReaderParity, GivesWhatNlohmannGives) {
    EXPECT_TRUE(readsAsNlohmann(GetParam())) << "text: " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Values, JsonReaderParity,
    ::testing::Values(
        // Shapes.
        R"({"b": [1, {"c": null}, []], "a": {}, "d": true, "e": false})", "[]", "{}", "null", "5", "\"x\"",
        " \t\r\n[ 1 , 2 ]\n ", R"({"a": 1, "a": 2, "b": 3})", R"([[[[["deep"]]]]])",
        // Integers: unsigned without a sign, signed with one, a double once out of range.
        "[0, -0, 1, -1, 4294967295, 4294967296, -2147483648, -2147483649]",
        "[9223372036854775807, 9223372036854775808, 18446744073709551615, 18446744073709551616]",
        "[-9223372036854775808, -9223372036854775809, 123456789012345678901234567890]",
        // Doubles, rounded to the bit.
        "[0.1, 1e-7, 1E+2, 1e2, -0.0, 0.0, 2.5, 1.5e300, 0.30000000000000004]",
        "[2.2250738585072011e-308, 4.9e-324, 2.4703282292062328e-324, 1e-400, 1.7976931348623157e308]",
        "[3.141592653589793238462643383279, 9007199254740993, 9007199254740993.0, 0.1e1, 100e-2]",
        // Texts.
        R"(["\" \\ \/ \b \f \n \r \t", "\u00e9\u20ac", "\ud83d\ude00", "a\u0000b", "\u0041"])",
        "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", \"\x7F\"]", "{\"\xC3\xA9\": 1, \"\\u00e9x\": 2}",
        "\xEF\xBB\xBF{\"bom\": 1}",
        // Faults: syntax.
        "", "   ", "{", "[1,]", R"({"a":1,})", R"({"a" 1})", "{} x", "[1] [2]", "nul", "NaN", "Infinity",
        "'a'", "/* c */ 1", "[01]", "[1.]", "[.5]", "[-]", "[+1]", "[1e]", "\"open", R"("\x")", R"("\u12G4")",
        std::string("{}\0", 3), std::string("{}\0 x", 5), std::string("[\"a\0\"]", 6),
        // Faults: numbers too large for a double.
        "[1e400]", "[-1e400]", "{\"a\": 1e999}",
        // Faults: surrogates, bad UTF-8, control characters.
        R"(["\uDC00"])", R"(["\uD800"])", R"(["\uD800\u0041"])", R"({"\uDFFF": 1})", "[\"\xED\xA0\x80\"]",
        "[\"\xC0\xAF\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\x80\"]", "[\"\xE2\x82\"]", "[\"a\x01\"]",
        "[\"tab\there\"]"));

TEST(JsonReaderTest, NestingDeeperThanRapidJsonIsTrustedWithIsLeftToNlohmann) {
    // 256 levels are RapidJSON's, which recurses per level; deeper text goes to nlohmann, which
    // does not, so that a hostile file cannot run the reader out of stack.
    for (const int depth : {256, 257, 100000}) {
        const std::string text =
            std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
        Json fast;
        EXPECT_EQ(engine::JsonReader::read(text, fast), depth <= 256) << depth;
        const Json tree = engine::JsonReader::parse(text);
        const Json* at = &tree;
        int levels = 1;
        for (; !at->empty(); ++levels) at = &(*at)[0];
        EXPECT_EQ(levels, depth);
    }
}

TEST(JsonReaderTest, EveryShippedContentFileReadsAsNlohmannReadsIt) {
    const std::filesystem::path content = std::filesystem::path(NW_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(readsAsNlohmann(text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 20) << "the scenes, prefabs, sounds and index";
}

}  // namespace
