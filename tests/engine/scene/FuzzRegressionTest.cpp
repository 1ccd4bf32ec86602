// Every input the fuzzer keeps (its seed corpus and each crash it found) goes through the
// loader as the fuzzer drives it: refused with a message or built, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/SceneExercise.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzRegression, EveryKeptInputIsRefusedWithAMessageOrBuilt) {
    const std::filesystem::path fixtures = std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures";
    int seen = 0;
    for (const char* folder : {"fuzz-corpus", "fuzz-regressions"}) {
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / folder)) {
            std::string message;
            const bool accepted = fuzzing::SceneExercise::run(readFile(entry.path()), message);
            if (!accepted) {
                EXPECT_FALSE(message.empty()) << entry.path().filename();
            }
            ++seen;
        }
    }
    EXPECT_GT(seen, 0) << "the kept inputs were not found";
}

TEST(FuzzRegression, NumberBeyondAnyJsonNumberTypeIsMalformedJson) {
    std::string message;
    EXPECT_FALSE(fuzzing::SceneExercise::run("[1" + std::string(400, '0') + "]", message));
    EXPECT_EQ(message.rfind("fuzz.json: malformed JSON: ", 0), 0u) << message;
}

}  // namespace
