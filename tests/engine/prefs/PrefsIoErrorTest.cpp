// The store under a failing disk: every write, sync and lock of a flush is made to fail in
// turn (an I/O error, a full disk, a lock held elsewhere), and after each the store must have
// told the truth, kept every value, saved on the next try and left a file that opens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/FaultyVfs.h"

using engine::Prefs;
using engine::PrefsEntry;
using prefstest::FaultyVfs;

namespace {

using Values = std::map<std::string, int>;

// The confirmed state, then the state the failing flush tries to write: changed keys, new
// keys and an unchanged one, enough rows for the flush to write several pages.
Values before() {
    Values v{{"Progressing", 3}, {"Lang", 1}};
    for (int i = 0; i < 40; ++i) v["record" + std::to_string(i)] = 0;
    return v;
}
Values after() {
    Values v = before();
    v["Progressing"] = 4;
    for (int i = 0; i < 40; i += 2) v["record" + std::to_string(i)] = 1;
    for (int i = 0; i < 40; ++i) v["extra" + std::to_string(i)] = i;
    return v;
}

void write(Prefs& prefs, const Values& values) {
    for (const auto& [key, value] : values) prefs.setInt(key, value);
}

// What the file holds now, read by a connection of its own.
Values stored(const std::string& path) {
    std::vector<PrefsEntry> entries;
    std::string error;
    Values out;
    if (!Prefs::read(path, entries, error)) {
        out["<unreadable: " + error + ">"] = 0;
        return out;
    }
    for (const PrefsEntry& e : entries) out[e.key] = e.value.intValue;
    return out;
}

struct FaultCase {
    const char* name;
    FaultyVfs::Operation operation;
    FaultyVfs::Fault fault;
    bool lasting;  // the fault stays until cleared (a lock another process keeps)
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsIoErrorTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    void SetUp() override { engine::Log::clear(); }
    // A store that holds before() durably, with after() written in memory. The background
    // writer writes the first change at once, then waits an hour: it writes before() here, and
    // the flushes under test do all the writing after that.
    std::unique_ptr<Prefs> storeAboutToFlush(const std::string& path) {
        auto prefs = Prefs::open(path, std::chrono::hours(1));
        write(*prefs, before());
        prefs->endFrame();
        for (int i = 0; i < 30000 && stored(path) != before(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(stored(path), before()) << "the background writer never wrote";
        write(*prefs, after());
        return prefs;
    }
    FaultyVfs vfs;
};

TEST_P(PrefsIoErrorTest, EveryFailurePointOfAFlushKeepsValuesTellsTheTruthAndRecovers) {
    const FaultCase& c = GetParam();
    // How many operations of this kind one flush makes.
    int operations = 0;
    {
        engine::TemporaryFolder folder("nw-prefs-io");
        auto prefs = storeAboutToFlush(folder.file("prefs.db"));
        vfs.disarm();
        ASSERT_TRUE(prefs->flush());
        operations = vfs.count(c.operation);
    }
    ASSERT_GT(operations, 0) << "a flush makes no operation of this kind";

    int failedFlushes = 0;
    for (int nth = 1; nth <= operations; ++nth) {
        SCOPED_TRACE("operation " + std::to_string(nth) + " of " + std::to_string(operations));
        engine::TemporaryFolder folder("nw-prefs-io");
        const std::string path = folder.file("prefs.db");
        auto prefs = storeAboutToFlush(path);

        vfs.failNth(c.operation, nth, c.fault, c.lasting);
        const bool saved = prefs->flush();
        const bool fired = vfs.fired();
        vfs.disarm();
        failedFlushes += saved ? 0 : 1;

        // A flush that reports success wrote everything; one that failed left a complete state.
        const Values file = stored(path);
        if (saved)
            EXPECT_EQ(file, after()) << "the flush said it saved";
        else
            EXPECT_TRUE(file == before() || file == after()) << "the file holds a mixture or nothing";
        EXPECT_TRUE(fired || saved) << "a flush failed with no fault";
        for (const auto& [key, value] : after()) ASSERT_EQ(prefs->getInt(key, -1), value) << key;

        // Once the disk behaves, the next flush saves, and the file reopens with it.
        EXPECT_TRUE(prefs->flush());
        EXPECT_EQ(stored(path), after());
        prefs.reset();
        auto reopened = Prefs::open(path);
        for (const auto& [key, value] : after()) ASSERT_EQ(reopened->getInt(key, -1), value) << key;
    }
    // The sweep must have hit the flush for real, not only operations SQLite can retry (a
    // single busy lock is waited out: that flush succeeds).
    if (c.fault != FaultyVfs::Fault::Busy || c.lasting) {
        EXPECT_GT(failedFlushes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsIoErrorTest,
    ::testing::Values(
        FaultCase{"WriteIoError", FaultyVfs::Operation::Write, FaultyVfs::Fault::IoError, false},
        FaultCase{"WriteDiskFull", FaultyVfs::Operation::Write, FaultyVfs::Fault::DiskFull, false},
        FaultCase{"SyncIoError", FaultyVfs::Operation::Sync, FaultyVfs::Fault::IoError, false},
        FaultCase{"SyncDiskFull", FaultyVfs::Operation::Sync, FaultyVfs::Fault::DiskFull, false},
        FaultCase{"LockIoError", FaultyVfs::Operation::Lock, FaultyVfs::Fault::IoError, false},
        FaultCase{"LockBusyOnce", FaultyVfs::Operation::Lock, FaultyVfs::Fault::Busy, false},
        FaultCase{"LockHeldElsewhere", FaultyVfs::Operation::Lock, FaultyVfs::Fault::Busy, true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace

// A scratch store (the runner's fresh one, removed when the run ends) never waits for the disk,
// from creation to its last flush, makes no file beside its own, yet keeps every value across a
// close and a reopen; a kept store syncs its flushes.
TEST(PrefsScratchTest, NeverSyncsYetKeepsItsValuesAcrossAReopen) {
    FaultyVfs vfs;
    engine::TemporaryFolder folder("nw-prefs-scratch");
    const std::string path = folder.file("prefs.db");
    {
        auto prefs = Prefs::openScratch(path);
        write(*prefs, before());
        ASSERT_TRUE(prefs->flush());
        write(*prefs, after());
    }
    EXPECT_EQ(vfs.count(FaultyVfs::Operation::Sync), 0);
    for (const char* beside : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(path + beside)) << beside;
    EXPECT_EQ(stored(path), after());
    {
        auto prefs = Prefs::openScratch(path);
        EXPECT_EQ(prefs->getInt("Progressing", 0), after().at("Progressing"));
        prefs->setInt("Progressing", 9);
        prefs->endFrame();  // no writer: the change waits for the close
    }
    EXPECT_EQ(stored(path).at("Progressing"), 9);
    EXPECT_EQ(vfs.count(FaultyVfs::Operation::Sync), 0);

    auto kept = Prefs::open(folder.file("kept.db"));
    write(*kept, before());
    ASSERT_TRUE(kept->flush());
    EXPECT_GT(vfs.count(FaultyVfs::Operation::Sync), 0);
}

// A scratch store made on a failing disk: every write and lock of its creation is made to fail
// in turn. The store that opened anyway saves and reopens with its values; one that could not
// make its file says so and reports its flush as failed, never as saved.
TEST(PrefsScratchTest, AFaultWhileMakingTheFileIsNeverTakenForAStore) {
    FaultyVfs vfs;
    for (const FaultCase& sweep :
         {FaultCase{"WriteIoError", FaultyVfs::Operation::Write, FaultyVfs::Fault::IoError, false},
          FaultCase{"WriteDiskFull", FaultyVfs::Operation::Write, FaultyVfs::Fault::DiskFull, false},
          FaultCase{"LockIoError", FaultyVfs::Operation::Lock, FaultyVfs::Fault::IoError, false},
          FaultCase{"LockHeldElsewhere", FaultyVfs::Operation::Lock, FaultyVfs::Fault::Busy, true}}) {
        SCOPED_TRACE(sweep.name);
        int operations = 0;
        {
            engine::TemporaryFolder folder("nw-prefs-scratch");
            vfs.disarm();
            auto prefs = Prefs::openScratch(folder.file("prefs.db"));
            operations = vfs.count(sweep.operation);
        }
        ASSERT_GT(operations, 0) << "making a store makes no operation of this kind";
        int failed = 0;
        for (int nth = 1; nth <= operations; ++nth) {
            SCOPED_TRACE("operation " + std::to_string(nth) + " of " + std::to_string(operations));
            engine::TemporaryFolder folder("nw-prefs-scratch");
            const std::string path = folder.file("prefs.db");
            engine::Log::clear();
            vfs.failNth(sweep.operation, nth, sweep.fault, sweep.lasting);
            auto prefs = Prefs::openScratch(path);
            vfs.disarm();
            prefs->setInt("Progressing", 7);
            const bool saved = prefs->flush();
            prefs.reset();
            if (saved) {
                EXPECT_EQ(stored(path), (Values{{"Progressing", 7}}));
            } else {
                ++failed;
                EXPECT_FALSE(engine::Log::lines().empty()) << "a store that cannot save said nothing";
            }
        }
        EXPECT_GT(failed, 0) << "no fault of the sweep reached the store's creation";
    }
}
