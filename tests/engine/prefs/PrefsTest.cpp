// The store's values: defaults, types, erase, and what survives a restart.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;
using engine::PrefsEntry;
using engine::PrefsType;

namespace {

// Values are written through one store and looked at three ways: in its memory, in the file
// through a separate reader while it is open, and in a second store opened on the same path.
// Closing the first store before reopening matters, because its destructor writes what was never
// flushed. The later tests use endFrame() or a World's steps to hand changes to the background
// writer, then poll the file until the change shows or two seconds pass. The interval given to
// open() decides whether the writer could act within a test.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::clear(); }

    // Opens the store file again, as a restarted game does.
    std::unique_ptr<Prefs> reopen() { return Prefs::open(path); }

    // What a separate reader (another process, the prefs command) sees in the file now.
    std::vector<PrefsEntry> onDisk() {
        // A failed read fails the test but still returns, with an empty list. The polling tests
        // call this while the writer is at work, so reading has to succeed at those moments too.
        std::vector<PrefsEntry> entries;
        std::string error;
        EXPECT_TRUE(Prefs::read(path, entries, error)) << error;
        return entries;
    }

    // Must precede path, which is initialised from it.
    engine::TemporaryFolder folder{"nw-prefs"};
    std::string path = folder.file("prefs.db");
};

// Plain == would call 0 and -0 equal and a NaN different from itself.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(PrefsTest, AbsentKeysReadTheDefaultGiven) {
    auto prefs = Prefs::open(path);
    EXPECT_EQ(prefs->getInt("Progressing", 0), 0);
    // A second default for the same key shows that the first question did not store its answer.
    EXPECT_EQ(prefs->getInt("Progressing", -7), -7);
    EXPECT_EQ(prefs->getFloat("Gamma", 0.35f), 0.35f);
    EXPECT_FALSE(prefs->hasKey("Progressing"));
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(PrefsTest, ReadingAsTheOtherTypeAnswersTheDefault) {
    auto prefs = Prefs::open(path);
    prefs->setInt("Lang", 3);
    prefs->setFloat("Sense", 2.5f);
    EXPECT_EQ(prefs->getInt("Lang", 0), 3);
    // The value is not converted: an int of 3 read as a float gives the default, not 3.0.
    EXPECT_EQ(prefs->getFloat("Lang", -1.f), -1.f);
    EXPECT_EQ(prefs->getFloat("Sense", 0.f), 2.5f);
    EXPECT_EQ(prefs->getInt("Sense", 9), 9);
    EXPECT_TRUE(prefs->hasKey("Lang"));
    EXPECT_TRUE(prefs->hasKey("Sense"));

    // A write of the other type replaces the value and its type, in memory and on disk.
    prefs->setFloat("Lang", 0.5f);
    // The default 0 shows that the former 3 is gone and did not stay beside the new float.
    EXPECT_EQ(prefs->getInt("Lang", 0), 0);
    EXPECT_EQ(prefs->getFloat("Lang", 0.f), 0.5f);
    ASSERT_TRUE(prefs->flush());
    // Closes the old store first; the assignment alone would open the second while the first was
    // still alive.
    prefs.reset();
    prefs = reopen();
    EXPECT_EQ(prefs->getInt("Lang", 0), 0);
    EXPECT_EQ(prefs->getFloat("Lang", 0.f), 0.5f);
}

TEST_F(PrefsTest, KeysAreExactTexts) {
    auto prefs = Prefs::open(path);
    prefs->setInt("Corvith", 1);
    prefs->setInt("key", 2);
    EXPECT_EQ(prefs->getInt("corvith", 0), 0);
    EXPECT_EQ(prefs->getInt("key ", 0), 0);
    EXPECT_EQ(prefs->getInt("Key", 0), 0);
    EXPECT_EQ(prefs->getInt("key", 0), 2);

    // One buffer holding different keys over time, and keys gone in an erase.
    std::string reused = "Gate1";
    prefs->setInt(reused, 1);
    // Turns "Gate1" into "Gate2" in the same memory. A lookup that went by the buffer's address
    // would overwrite the first key's value.
    reused[4] = '2';
    prefs->setInt(reused, 2);
    EXPECT_EQ(prefs->getInt("Gate1", 0), 1);
    EXPECT_EQ(prefs->getInt(reused, 0), 2);
    prefs->deleteAll();
    EXPECT_FALSE(prefs->hasKey(reused));
    // After the erase, anything remembered about this buffer is stale; the write must create the
    // key anew.
    prefs->setInt(reused, 3);
    EXPECT_EQ(prefs->getInt("Gate2", 0), 3);
    EXPECT_FALSE(prefs->hasKey("Gate1"));
}

// A buffer reused for another key of the same length is told apart by every byte, at any length.
TEST_F(PrefsTest, AReusedBufferIsToldApartByEachByteOfItsKey) {
    auto prefs = Prefs::inMemory();
    for (size_t length = 1; length <= 24; ++length) {
        // Covers every position of every length up to 24. At length 3 and position 1, "aaa" gets 1
        // and "aba", written through the same buffer, must get its own 2.
        for (size_t changed = 0; changed < length; ++changed) {
            const std::string first(length, 'a');
            std::string buffer = first;
            prefs->setInt(buffer, 1);
            EXPECT_EQ(prefs->getInt(buffer, 0), 1);  // found once through this buffer
            buffer[changed] = 'b';
            prefs->setInt(buffer, 2);
            EXPECT_EQ(prefs->getInt(first, 0), 1) << "length " << length << ", byte " << changed;
            EXPECT_EQ(prefs->getInt(buffer, 0), 2) << "length " << length << ", byte " << changed;
            // Empties the store, so that no key of this round can answer for one in the next.
            prefs->deleteAll();
        }
    }
}

TEST_F(PrefsTest, FlushedValuesSurviveARestartExactly) {
    const int32_t ints[] = {
        0, 1, -1, 12, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    // Values that a detour through short decimal text or a plain comparison could lose: negative
    // zero, the smallest denormal, infinity and NaN.
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            -3.75f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        auto prefs = Prefs::open(path);
        for (size_t i = 0; i < std::size(ints); ++i) prefs->setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) prefs->setFloat("f" + std::to_string(i), floats[i]);
        // Spaces, a colon and brackets in a key must come back unchanged.
        prefs->setInt("a per-object record: Door (2)", 1);
        ASSERT_TRUE(prefs->flush());
    }
    auto prefs = reopen();
    // The default 7 is in neither array, so a lost row cannot pass for a stored value.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs->getInt("i" + std::to_string(i), 7), ints[i]) << i;
    // Floats must match bit for bit, except that a NaN may come back as any NaN.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(sameBits(prefs->getFloat("f" + std::to_string(i), 7.f), floats[i]) ||
                    (std::isnan(floats[i]) && std::isnan(prefs->getFloat("f" + std::to_string(i), 7.f))))
            << i;
    EXPECT_EQ(prefs->getInt("a per-object record: Door (2)", 0), 1);
}

TEST_F(PrefsTest, ValuesNeverFlushedSurviveANormalExit) {
    {
        // Neither flush() nor endFrame() is called; leaving the block destroys the store, and that
        // has to write both values.
        auto prefs = Prefs::open(path);
        prefs->setInt("Progressing", 4);
        prefs->setFloat("musics", -12.f);
    }
    auto prefs = reopen();
    EXPECT_EQ(prefs->getInt("Progressing", 0), 4);
    EXPECT_EQ(prefs->getFloat("musics", 0.f), -12.f);
}

TEST_F(PrefsTest, EraseAllThenRestartReadsEmpty) {
    {
        auto prefs = Prefs::open(path);
        prefs->setInt("Progressing", 9);
        prefs->setInt("Lang", 2);
        prefs->setFloat("Gamma", 1.5f);
        // Puts the rows in the file first, so the erase has to remove them there and not just from
        // memory.
        ASSERT_TRUE(prefs->flush());
        prefs->deleteAll();
        EXPECT_FALSE(prefs->hasKey("Progressing"));
        EXPECT_EQ(prefs->getInt("Lang", 0), 0);
        ASSERT_TRUE(prefs->flush());
    }
    auto prefs = reopen();
    EXPECT_TRUE(prefs->entries().empty());
    EXPECT_EQ(prefs->getFloat("Gamma", 0.25f), 0.25f);
}

TEST_F(PrefsTest, WritesAfterAnEraseAreKeptAndEverythingOlderIsGone) {
    {
        auto prefs = Prefs::open(path);
        prefs->setInt("Progressing", 9);
        prefs->setInt("Disk", 10);
        ASSERT_TRUE(prefs->flush());
        // A new game: erase, and a holder writes its field back in the same frame.
        prefs->setInt("Disk", 3);
        // Hands Disk = 3 to the background writer, so the erase may meet it already written or
        // still waiting. Either way it must not come back.
        prefs->endFrame();
        prefs->deleteAll();
        prefs->setInt("Progressing", 0);
        ASSERT_TRUE(prefs->flush());
    }
    auto prefs = reopen();
    const std::vector<PrefsEntry> entries = prefs->entries();
    // Progressing is present although its value equals the usual default: a written 0 is an entry,
    // not an absence.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Progressing");
    EXPECT_EQ(entries[0].value.intValue, 0);
}

TEST_F(PrefsTest, EntriesAreSortedWithTheirTypes) {
    // Written out of order on purpose. Sorting goes by bytes, so capitals come first and
    // "mgabigti" lands after "SFX".
    auto prefs = Prefs::open(path);
    prefs->setInt("mgabigti", 1);
    prefs->setFloat("SFX", -4.f);
    prefs->setInt("APK", 2);
    prefs->setInt("Corvith", 1);
    const std::vector<PrefsEntry> entries = prefs->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "APK");
    EXPECT_EQ(entries[1].key, "Corvith");
    EXPECT_EQ(entries[2].key, "SFX");
    EXPECT_EQ(entries[2].value.type, PrefsType::Float);
    EXPECT_EQ(entries[2].value.floatValue, -4.f);
    EXPECT_EQ(entries[3].key, "mgabigti");
    EXPECT_EQ(entries[3].value.type, PrefsType::Int);
}

TEST_F(PrefsTest, NothingReachesTheFileBeforeTheFrameEnds) {
    // With an interval of 1 ms the writer has ample time in the 50 ms below; what holds the change
    // back is the missing end of frame.
    auto prefs = Prefs::open(path, std::chrono::milliseconds(1));
    prefs->setInt("Progressing", 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(onDisk().empty());
}

// The holders' per-frame writes reach the file by themselves, well within 2 seconds.
TEST_F(PrefsTest, PerFrameWritesReachTheFileWithinTwoSeconds) {
    auto prefs = Prefs::open(path);
    engine::World world(prefs.get());
    world.startAt(0);
    world.step();  // the writer has just written nothing: the next change waits for its turn
    for (int stage = 1; stage <= 3; ++stage) {
        prefs->setInt("Progressing", stage);
        prefs->setInt("Paper", stage * 2);
        world.step();
        const auto changed = std::chrono::steady_clock::now();
        std::vector<PrefsEntry> seen;
        while (std::chrono::steady_clock::now() - changed < std::chrono::seconds(2)) {
            seen = onDisk();
            // Entries are sorted, so Paper is first and Progressing second. From stage 2 on, the
            // file already holds two rows, so the value has to be checked as well as the count.
            if (seen.size() == 2 && seen[1].value.intValue == stage) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Stops the test here if rows are missing, before they are indexed below.
        ASSERT_EQ(seen.size(), 2u) << "stage " << stage;
        EXPECT_EQ(seen[0].key, "Paper");
        EXPECT_EQ(seen[0].value.intValue, stage * 2);
        EXPECT_EQ(seen[1].value.intValue, stage) << "not on disk 2 s after the frame";
    }
}

// The frame thread wakes the writer only when it is idle; a change handed over just as the
// writer finishes a write or falls idle must still reach the file.
TEST_F(PrefsTest, EveryHandOverReachesTheFileWhetherTheWriterIsBusyOrIdle) {
    auto prefs = Prefs::open(path, std::chrono::milliseconds(2));
    // The pause after each round runs through 1, 2, 3 and 0 ms around the 2 ms interval, so the
    // hand-overs meet the writer in different states.
    for (int round = 1; round <= 60; ++round) {
        prefs->setInt("Progressing", round);
        prefs->endFrame();
        const auto handedOver = std::chrono::steady_clock::now();
        std::vector<PrefsEntry> seen;
        while (std::chrono::steady_clock::now() - handedOver < std::chrono::seconds(2)) {
            seen = onDisk();
            // The same key is replaced each round, so there is a single row, and its number tells
            // which hand-over arrived.
            if (!seen.empty() && seen[0].value.intValue == round) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(seen.size(), 1u) << "round " << round;
        ASSERT_EQ(seen[0].value.intValue, round) << "round " << round << " never reached the file";
        // Pauses around the writer's interval, so hand-overs land while it sleeps and while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 4));
    }
}

TEST_F(PrefsTest, GoingToTheBackgroundWritesAtOnce) {
    // After its first write the writer would wait an hour, so it cannot be what saves the later
    // changes.
    auto prefs = Prefs::open(path, std::chrono::hours(1));
    engine::World world(prefs.get());
    world.startAt(0);
    world.step();
    prefs->setInt("TOY", 1);
    world.step();
    prefs->setFloat("Gamma", 0.75f);  // written outside a frame, before the switch
    world.enterBackground();
    // Read once, without polling: the write must be complete when enterBackground() returns.
    const std::vector<PrefsEntry> seen = onDisk();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].key, "Gamma");
    EXPECT_EQ(seen[1].key, "TOY");
}

TEST_F(PrefsTest, AStoreInMemoryKeepsValuesAndHasNoFile) {
    auto prefs = Prefs::inMemory();
    prefs->setInt("Progressing", 2);
    // With no file to fail on, a flush counts as a success.
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(prefs->getInt("Progressing", 0), 2);
    EXPECT_TRUE(prefs->path().empty());
}

}  // namespace
