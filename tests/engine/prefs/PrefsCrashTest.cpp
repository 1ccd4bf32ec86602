// Crash safety: a child process writes generations of values and flushes in a loop, and is
// killed with SIGKILL at random moments. After every kill the file must hold one complete
// generation that some write committed (never a mixture, never a damaged file), and no
// generation older than the last one a flush confirmed. NW_PREFS_CRASH_ROUNDS sets the
// number of kills per case (scripts/prefs-soak.sh runs many more).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr int kIntKeys = 31;  // as many as the holders write every frame
constexpr int kFloatKeys = 2;

// How the child makes its generations durable.
enum class Saving {
    Flush,       // every generation flushed explicitly
    Background,  // every generation handed to the background writer only
    Mixed,       // alternately, with an erase of everything every few generations
};

struct CrashCase {
    const char* name;
    Saving saving;
};
void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

int roundsPerCase() {
    const char* env = std::getenv("NW_PREFS_CRASH_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 70;
}

std::string intKey(int i) {
    return "key" + std::to_string(i);
}
std::string floatKey(int i) {
    return "float" + std::to_string(i);
}

// The float a generation writes: exact as a float at any generation, so the check compares
// with the very value written, not with g + 0.5, which a float cannot hold past 2^23.
float floatOf(int generation) {
    return static_cast<float>(generation) + 0.5f;
}

// Writes one generation: every int key holds it, every float key its float.
void writeGeneration(engine::Prefs& prefs, int generation) {
    for (int i = 0; i < kIntKeys; ++i) prefs.setInt(intKey(i), generation);
    for (int i = 0; i < kFloatKeys; ++i) prefs.setFloat(floatKey(i), floatOf(generation));
}

// The child: never returns. Reports each generation an explicit flush confirmed on the pipe.
[[noreturn]] void writeGenerations(const std::string& path, Saving saving, int reportFd) {
    auto prefs = engine::Prefs::open(path, std::chrono::milliseconds(1));
    int generation = prefs->getInt(intKey(0), 0);
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < stopAt) {
        ++generation;
        const bool flushThisOne = saving == Saving::Flush || (saving == Saving::Mixed && generation % 2 == 0);
        if (saving == Saving::Mixed && generation % 5 == 0) prefs->deleteAll();
        writeGeneration(*prefs, generation);
        if (flushThisOne) {
            if (prefs->flush() && write(reportFd, &generation, sizeof generation) != sizeof generation) break;
        } else {
            prefs->endFrame();
        }
    }
    std::_Exit(3);  // the parent kills the child long before this
}

// What a verification found in the file.
struct Verdict {
    bool sound = false;
    int generation = 0;  // 0: nothing committed yet
    std::string problem;
};

// Reads the file with SQLite directly (recovering its log as any opener would) and checks it.
Verdict inspect(const std::string& path) {
    Verdict v;
    if (!std::filesystem::exists(path)) {
        v.sound = true;  // killed before the store created its file
        return v;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        v.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return v;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    const bool intact = sqlite3_step(stmt) == SQLITE_ROW &&
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (!intact) {
        v.problem = "integrity check failed";
        sqlite3_close(db);
        return v;
    }
    int rows = 0, ints = 0, floats = 0, lowest = 0, highest = 0;
    bool floatsMatch = true;
    std::vector<double> floatValues;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (type == "int") {
            const int g = sqlite3_column_int(stmt, 2);
            lowest = ints == 0 ? g : std::min(lowest, g);
            highest = ints == 0 ? g : std::max(highest, g);
            ++ints;
        } else {
            floatValues.push_back(sqlite3_column_double(stmt, 2));
            ++floats;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    for (double f : floatValues) floatsMatch = floatsMatch && f == static_cast<double>(floatOf(highest));
    if (rows == 0) {
        v.sound = true;  // a store created but never written, or not yet created
        return v;
    }
    if (ints != kIntKeys || floats != kFloatKeys || lowest != highest || !floatsMatch) {
        v.problem = "a mixture: " + std::to_string(ints) + " ints from generation " + std::to_string(lowest) +
                    " to " + std::to_string(highest) + ", " + std::to_string(floats) + " floats";
        return v;
    }
    v.sound = true;
    v.generation = highest;
    return v;
}

// The check itself: a complete generation reads as complete at any size, a torn one does not.
TEST(PrefsCrashCheck, ACompleteGenerationPassesAtAnySizeAndATornOneFails) {
    for (const int generation : {1, 8388607, 8388609, 16777217, 2147483646}) {
        engine::TemporaryFolder folder("nw-prefs");
        const std::string path = folder.file("prefs.db");
        writeGeneration(*engine::Prefs::open(path), generation);
        const Verdict whole = inspect(path);
        EXPECT_TRUE(whole.sound) << generation << ": " << whole.problem;
        EXPECT_EQ(whole.generation, generation);
        engine::Prefs::open(path)->setInt(intKey(0), generation - 1);
        EXPECT_FALSE(inspect(path).sound) << generation << ": one key of the generation before";
    }
}

class PrefsCrashTest : public ::testing::TestWithParam<CrashCase> {
  protected:
    engine::TemporaryFolder folder{"nw-prefs"};
    std::string path = folder.file("prefs.db");
};

TEST_P(PrefsCrashTest, EveryKillLeavesACompleteCommittedGeneration) {
    const unsigned seed = static_cast<unsigned>(std::random_device{}());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    const int rounds = roundsPerCase();
    int lastSeen = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeGenerations(path, GetParam().saving, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        int confirmed = 0, g = 0;
        while (read(pipeFds[0], &g, sizeof g) == sizeof g) confirmed = g;
        close(pipeFds[0]);

        const Verdict verdict = inspect(path);
        ASSERT_TRUE(verdict.sound) << "round " << round << " (seed " << seed << "): " << verdict.problem;
        ASSERT_GE(verdict.generation, confirmed)
            << "round " << round << " (seed " << seed << "): a confirmed flush is missing";
        ASSERT_GE(verdict.generation, lastSeen)
            << "round " << round << " (seed " << seed << "): an earlier committed state was lost";
        lastSeen = verdict.generation;
    }
    RecordProperty("last_generation", lastSeen);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << "the store never set its file aside";
    EXPECT_GT(lastSeen, 0) << "no generation was ever committed: the kills came too early";
}

INSTANTIATE_TEST_SUITE_P(Kills, PrefsCrashTest,
                         ::testing::Values(CrashCase{"Flush", Saving::Flush},
                                           CrashCase{"Background", Saving::Background},
                                           CrashCase{"MixedWithErase", Saving::Mixed}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
