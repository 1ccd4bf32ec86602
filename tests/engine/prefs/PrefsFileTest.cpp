// The store's file: where it lives, files that are not sound stores, files that cannot be
// written, and names that SQLite would otherwise read as something other than a file.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using engine::PrefsEntry;

namespace {

// Each test puts a file of a chosen kind in a temporary folder, opens or reads it as a store, and
// compares the bytes, the entries and the log with what should be left. The parameterised tests
// take their files from a table whose rows pair a maker function with the values that must be
// carried over and the log text that must tell of them. Makers close their store before they
// return, since the tests snapshot the file's bytes right afterwards. The last tests run whole
// scenarios in a child process, where a failed check becomes a non-zero exit code.
std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes are in the file on return.
void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Works through a plain SQLite connection, so a test can put into a store what setInt and setFloat
// would not write. An ASSERT here ends this function but not its caller.
void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite leaves error null on success, hence the check before streaming it; sqlite3_free
    // accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// True when some log line contains every one of the parts.
bool loggedWith(std::initializer_list<std::string> parts) {
    // The parts may stand in any order but must share one line: a path in one line and the outcome
    // in another do not count.
    for (const std::string& line : Log::lines()) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class PrefsFileTest : public ::testing::Test {
  protected:
    // Lines left by an earlier test could otherwise satisfy loggedWith.
    void SetUp() override { Log::clear(); }
    // There is no flush: the values reach the file when prefs is destroyed on return, which also
    // closes the store.
    void makeStore(std::initializer_list<std::pair<const char*, int>> values) {
        auto prefs = Prefs::open(path);
        for (const auto& [key, value] : values) prefs->setInt(key, value);
    }
    // Must stay declared before path, whose initialiser calls it.
    engine::TemporaryFolder folder{"nw-prefs"};
    std::string path = folder.file("prefs.db");
};

// ---------------------------------------------------------------- files that are not sound stores

struct UnsoundFile {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters
    // and digits.
    const char* name;
    // Called with a path where nothing exists yet; must leave a closed file there.
    void (*make)(const std::string& path);
    std::vector<std::pair<std::string, int>> carried;  // the values the new store must hold
    const char* told;                                  // what the log line says of them
};
// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const UnsoundFile& f, std::ostream* out) {
    *out << f.name;
}

// Not an SQLite header, so no row can be read. ASecondDamagedFileDoesNotReplaceTheFirstSetAside
// relies on the text starting with "these".
void garbage(const std::string& path) {
    writeFile(path, "these are not the preferences you are looking for\n");
}

// A sound SQLite database, but without a prefs table: it must be treated as damaged and none of
// its rows carried over.
void foreignDatabase(const std::string& path) {
    runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3)");
}

void truncatedStore(const std::string& path) {
    {
        // The inner block closes the store, so that the bytes read below are the complete file.
        auto prefs = Prefs::open(path);
        // Each key ends in its own value, so a reader can check a row by itself: 37 is stored
        // under a key ending in "x37". The long run of x makes the rows fill many pages.
        for (int i = 0; i < 400; ++i) prefs->setInt("record " + std::string(60, 'x') + std::to_string(i), i);
    }
    const std::string whole = contents(path);
    // The first half keeps the database header, so SQLite still recognises the file and fails
    // later, at pages that are gone.
    writeFile(path, whole.substr(0, whole.size() / 2));
}

void storeWithAStrangeRow(const std::string& path) {
    { Prefs::open(path)->setInt("Progressing", 3); }
    // The type column says int but the value is a text. The table accepts such a row, so it has to
    // be caught when the store is read.
    runSql(path, "INSERT INTO prefs VALUES('Lang', 'int', 'two')");
}

// A store with a bad row, last written with a rollback journal (as another tool may leave it):
// opening must not switch it to the write-ahead log before finding it damaged.
void strangeRowInRollbackJournal(const std::string& path) {
    storeWithAStrangeRow(path);
    runSql(path, "PRAGMA journal_mode = DELETE");
}

// Stores of this game whose table refuses every write: a changed constraint (on an empty
// table, so that no row breaks it), or a trigger.
void tableThatRefusesWrites(const std::string& path) {
    { Prefs::open(path); }
    // Within an SQL literal a doubled quote stands for one quote, so this turns 'int' into 'flo'
    // in the table's stored definition. The changed constraint takes effect for the next
    // connection that parses the schema.
    runSql(path,
           "PRAGMA writable_schema = ON; "
           "UPDATE sqlite_schema SET sql = replace(sql, '''int''', '''flo''') WHERE name = 'prefs'");
}
void triggerThatRefusesWrites(const std::string& path) {
    { Prefs::open(path)->setInt("Progressing", 3); }
    // Reading is unaffected, so the value 3 can still be carried into the new store.
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
}

void storeWithAValueOutOfRange(const std::string& path) {
    { Prefs::open(path)->setInt("Progressing", 3); }
    // SQLite keeps 64-bit integers, so the row is stored whole, but it exceeds the 32-bit maximum
    // of 2147483647. Cut to 32 bits it would read as 705032704, a made-up value; the row must be
    // dropped instead.
    runSql(path, "UPDATE prefs SET value = 5000000000 WHERE key = 'Progressing'");
}

// 602 sound values, the stage among them, and one row that holds a text.
void manyValuesAndOneText(const std::string& path) {
    {
        auto prefs = Prefs::open(path);
        // These values and the one below must match manyValues(), which lists what the new store
        // should hold.
        for (int i = 0; i < 601; ++i) prefs->setInt("door" + std::to_string(i), 1);
        prefs->setInt("Progressing", 5);
    }
    runSql(path, "INSERT INTO prefs VALUES('Pernig', 'int', 'five')");
}

class PrefsUnsoundFileTest : public PrefsFileTest, public ::testing::WithParamInterface<UnsoundFile> {};

// Keeps the order of entries(). An entry that is not an int shows up as -1 rather than vanishing,
// so it fails the comparison.
std::vector<std::pair<std::string, int>> intsOf(const Prefs& prefs) {
    std::vector<std::pair<std::string, int>> out;
    for (const PrefsEntry& e : prefs.entries()) out.emplace_back(e.key, prefs.getInt(e.key, -1));
    return out;
}

TEST_P(PrefsUnsoundFileTest, IsSetAsideUntouchedAndEverySoundRowGoesIntoTheNewStore) {
    GetParam().make(path);
    const std::string original = contents(path);
    // The makers open stores themselves; clearing here leaves only what the opening under test
    // logs.
    Log::clear();

    auto prefs = Prefs::open(path);
    const std::string aside = path + ".damaged";
    // Checked first because contents() gives an empty string for a missing file, which would make
    // a confusing failure below.
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(contents(aside), original) << "the set-aside file must be the untouched original";
    EXPECT_TRUE(loggedWith({path, aside, GetParam().told})) << "one line names both files and what was kept";
    auto expected = GetParam().carried;
    // entries() comes sorted by the bytes of the key, so the expected list must be too:
    // "Progressing" precedes "door0", and "door10" precedes "door2".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(intsOf(*prefs), expected);

    // The new store at the old place holds what was carried, works and keeps what it is given.
    prefs->setInt("Progressing", 1);
    ASSERT_TRUE(prefs->flush());
    // Closes the store, so the reopening below reads the file and not this object's memory.
    prefs.reset();
    std::map<std::string, int> after(expected.begin(), expected.end());
    // Replaces a carried value or adds the key: StrangeRow goes from 3 to 1, while Garbage ends
    // with this single entry.
    after["Progressing"] = 1;
    const std::vector<std::pair<std::string, int>> afterwards(after.begin(), after.end());
    EXPECT_EQ(intsOf(*Prefs::open(path)), afterwards);
    // Neither the writes to the new store nor its reopening may touch the file set aside.
    EXPECT_EQ(contents(aside), original);
}

// The runner's scratch store meets a damaged file (a restart on a store left so) as a kept one
// does: set aside untouched, every sound row carried over.
TEST_P(PrefsUnsoundFileTest, IsSetAsideUntouchedByAScratchStoreToo) {
    GetParam().make(path);
    const std::string original = contents(path);
    auto prefs = Prefs::openScratch(path);
    ASSERT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_EQ(contents(path + ".damaged"), original);
    auto expected = GetParam().carried;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(intsOf(*prefs), expected);
}

// The counterpart of manyValuesAndOneText(), without its text row; change both together. The order
// here is free, as the tests sort it.
std::vector<std::pair<std::string, int>> manyValues() {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < 601; ++i) out.emplace_back("door" + std::to_string(i), 1);
    out.emplace_back("Progressing", 5);
    return out;
}

// The log texts are matched as substrings, wording included: "1 value ... was kept" but "602
// values ... were kept", and the dropped part appears where a row was refused. The lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsUnsoundFileTest,
    ::testing::Values(
        UnsoundFile{"Garbage", garbage, {}, "the game starts from an empty store"},
        UnsoundFile{"ForeignDatabase", foreignDatabase, {}, "the game starts from an empty store"},
        UnsoundFile{"StrangeRow",
                    storeWithAStrangeRow,
                    {{"Progressing", 3}},
                    "1 value that read soundly was kept (dropped: 1 row holding no valid value)"},
        UnsoundFile{"StrangeRowInRollbackJournal",
                    strangeRowInRollbackJournal,
                    {{"Progressing", 3}},
                    "1 value that read soundly was kept (dropped: 1 row holding no valid value)"},
        UnsoundFile{
            "TableThatRefusesWrites", tableThatRefusesWrites, {}, "the game starts from an empty store"},
        UnsoundFile{"TriggerThatRefusesWrites",
                    triggerThatRefusesWrites,
                    {{"Progressing", 3}},
                    "1 value that read soundly was kept"},
        UnsoundFile{"ValueOutOfRange",
                    storeWithAValueOutOfRange,
                    {},
                    "the game starts from an empty store (dropped: 1 row holding no valid value)"},
        UnsoundFile{"ManyValuesAndOneText", manyValuesAndOneText, manyValues(),
                    "602 values that read soundly were kept (dropped: 1 row holding no valid value)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file SQLite can still read in part: the rows on either side of a damaged page are kept,
// each with its own value, and nothing is made up.
TEST_F(PrefsFileTest, ATruncatedStoreIsSetAsideAndKeepsNoValueItDidNotHold) {
    truncatedStore(path);
    const std::string original = contents(path);
    auto prefs = Prefs::open(path);
    EXPECT_EQ(contents(path + ".damaged"), original);
    // How many rows survive is left open here; each one that does must hold the number at the end
    // of its key.
    for (const PrefsEntry& e : prefs->entries())
        EXPECT_EQ(std::to_string(prefs->getInt(e.key, -1)), e.key.substr(e.key.find_last_of('x') + 1))
            << e.key;
}

TEST_F(PrefsFileTest, ADamagedPageLosesOnlyTheRowsOnIt) {
    constexpr int kRows = 400;
    {
        auto prefs = Prefs::open(path);
        for (int i = 0; i < kRows; ++i)
            prefs->setInt("record " + std::string(60, 'x') + std::to_string(i), i);
    }
    std::string bytes = contents(path);
    const size_t page = 4096, pages = bytes.size() / page;
    // With six pages or more, the middle one lies well away from the first page, which holds the
    // header and the schema.
    ASSERT_GE(pages, 6u);
    // Blanks one whole page in place and keeps the file's length. With 12 pages, pages / 2 is 6,
    // so bytes 24576 to 28671 become zero.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(pages / 2 * page), page, '\0');
    writeFile(path, bytes);
    Log::clear();

    auto prefs = Prefs::open(path);
    const auto kept = prefs->entries();
    EXPECT_GT(kept.size(), 0u);
    // Fewer rows than were written proves that the blanked page held some, so the loop below
    // really tests a partial rescue.
    EXPECT_LT(kept.size(), static_cast<size_t>(kRows));
    for (const PrefsEntry& e : kept)
        EXPECT_EQ(std::to_string(prefs->getInt(e.key, -1)), e.key.substr(e.key.find_last_of('x') + 1))
            << e.key;
    // The number of kept rows depends on the page layout, so only the text after it is matched.
    EXPECT_TRUE(
        loggedWith({"values that read soundly were kept (dropped: a damaged part that could not be read)"}));
    prefs.reset();
    EXPECT_EQ(Prefs::open(path)->entries().size(), kept.size()) << "the kept rows are in the new file";
}

TEST_F(PrefsFileTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
    garbage(path);
    Prefs::open(path).reset();
    // The path holds the fresh store made by the opening above; overwriting it gives the same path
    // a second damaged file.
    writeFile(path, "second");
    Prefs::open(path).reset();
    EXPECT_EQ(contents(path + ".damaged").substr(0, 5), "these");
    EXPECT_EQ(contents(path + ".damaged-2"), "second");
}

TEST_F(PrefsFileTest, AnEmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes for a new database, so there is nothing to set aside.
    writeFile(path, "");
    auto prefs = Prefs::open(path);
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    prefs->setInt("Panel", 4);
    ASSERT_TRUE(prefs->flush());
}

// ---------------------------------------------------------------- reading without changing

TEST_F(PrefsFileTest, ReadingNeverCreatesOrMovesAFile) {
    std::vector<PrefsEntry> entries;
    std::string error;
    // A plain SQLite open would create the missing file; the read has to fail instead and name the
    // path.
    EXPECT_FALSE(Prefs::read(path, entries, error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_FALSE(fs::exists(path));

    // The same bytes that make open() move the file away must make read() fail and leave it in
    // place.
    garbage(path);
    EXPECT_FALSE(Prefs::read(path, entries, error));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".damaged"));

    // With the garbage still there, makeStore would set it aside and work beside it.
    fs::remove(path);
    makeStore({{"Teds", 1}, {"Gate1", 2}});
    ASSERT_TRUE(Prefs::read(path, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Gate1");
    EXPECT_EQ(entries[1].key, "Teds");
}

TEST_F(PrefsFileTest, ReadingACleanlyClosedStoreLeavesItAsItWas) {
    makeStore({{"Teds", 1}});
    // These are SQLite's write-ahead log and its shared-memory index. Both must be gone
    // beforehand, or the checks after the read would prove nothing.
    ASSERT_FALSE(fs::exists(path + "-wal") || fs::exists(path + "-shm")) << "a closed store stands alone";
    const std::string before = contents(path);
    std::vector<PrefsEntry> entries;
    std::string error;
    ASSERT_TRUE(Prefs::read(path, entries, error)) << error;
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    EXPECT_EQ(contents(path), before);
}

TEST_F(PrefsFileTest, ReadingAStoreInUseLeavesItsFilesToItsOwner) {
    auto live = Prefs::open(path);
    live->setInt("Panel", 2);
    // Makes the value visible to the second connection that read() uses.
    ASSERT_TRUE(live->flush());
    std::vector<PrefsEntry> entries;
    std::string error;
    ASSERT_TRUE(Prefs::read(path, entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    // In SQLite the last connection to close folds the log into the database and deletes it. The
    // reader is not the last one here.
    EXPECT_TRUE(fs::exists(path + "-wal")) << "the live store's log stays";
    live->setInt("Panel", 3);
    ASSERT_TRUE(live->flush());
    live.reset();
    EXPECT_EQ(Prefs::open(path)->getInt("Panel", 0), 3);
}

// ---------------------------------------------------------------- names and places

TEST_F(PrefsFileTest, NamesThatLookLikeSqliteUrisAreFiles) {
    const fs::path before = fs::current_path();
    // The names must be passed bare: with a folder in front, SQLite would no longer see a URI or
    // its in-memory name.
    fs::current_path(folder.path());
    for (const std::string name : {"file:prefs.db?mode=memory", ":memory:"}) {
        {
            auto prefs = Prefs::open(name);
            prefs->setInt("Progressing", 6);
        }
        // Had SQLite taken the name for an in-memory database, no file would exist and the
        // reopened store would answer 0.
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
        EXPECT_EQ(Prefs::open(name)->getInt("Progressing", 0), 6) << name;
    }
    // The working directory belongs to the whole process, and the temporary folder is removed
    // after this test.
    fs::current_path(before);
}

TEST_F(PrefsFileTest, TheFolderOfTheStoreIsCreated) {
    // Neither a nor b exists yet, so opening has to create both levels.
    const std::string deep = folder.file("a/b/prefs.db");
    { Prefs::open(deep)->setInt("Graph", 2); }
    EXPECT_EQ(Prefs::open(deep)->getInt("Graph", 0), 2);
}

struct DataHomeCase {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
};

TEST(PrefsDefaultPath, FollowsTheXdgRules) {
    // An absolute XDG_DATA_HOME wins; unset, empty and relative ones all fall back to .local/share
    // under HOME.
    const DataHomeCase cases[] = {
        {"/data/me", "/home/me", "/data/me/nightward/prefs.db"},
        {nullptr, "/home/me", "/home/me/.local/share/nightward/prefs.db"},
        {"", "/home/me", "/home/me/.local/share/nightward/prefs.db"},
        {"relative/dir", "/home/me", "/home/me/.local/share/nightward/prefs.db"},
    };
    for (const DataHomeCase& c : cases) {
        // Null and the empty text are separate cases: one removes the variable, the other sets it
        // to nothing.
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(Prefs::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

// ---------------------------------------------------------------- files that cannot be written
// These run in a child process: one drops its privileges, the other limits file sizes.

// Exits the child with a message when a check fails.
void require(bool ok, const char* what) {
    // A GoogleTest failure recorded in the child would not reach the parent; the exit code does.
    // _Exit ends the process without running destructors.
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::_Exit(1);
}

void readOnlyScenario(const std::string& folderPath, const std::string& path) {
    { Prefs::open(path)->setInt("Progressing", 3); }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Leaves the file's own mode as the one obstacle: another user can still enter the folder and
    // create files in it.
    fs::permissions(folderPath, fs::perms::all);
    // The superuser writes through permissions: become nobody.
    if (geteuid() == 0) require(setgid(65534) == 0 && setuid(65534) == 0, "dropping privileges");

    auto prefs = Prefs::open(path);
    require(prefs->getInt("Progressing", 0) == 3, "the stored value is readable");
    require(loggedWith({path, "read-only"}), "opening says the file is read-only");
    prefs->setInt("Progressing", 4);
    prefs->setFloat("Gamma", 0.5f);
    require(!prefs->flush(), "the flush reports failure");
    require(loggedWith({"could not save to " + path}), "the flush says so in the log");
    // The failed flush must neither bring back the stored 3 nor drop the new key.
    require(prefs->getInt("Progressing", 0) == 4 && prefs->getFloat("Gamma", 0.f) == 0.5f,
            "values stay in memory");
    // Reached when every check has passed; the parent expects this code.
    std::_Exit(0);
}

void diskFullScenario(const std::string& path) {
    { Prefs::open(path)->setInt("Progressing", 3); }
    auto prefs = Prefs::open(path);
    // By default this signal kills the process at the first write past the limit. Ignored, the
    // write fails with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers just the soft limit. The hard limit stays, so that the soft one can be raised again
    // below without privileges.
    const rlimit full{0, limit.rlim_max};
    require(setrlimit(RLIMIT_FSIZE, &full) == 0, "limiting file sizes");

    for (int i = 0; i < 50; ++i) prefs->setInt("record" + std::to_string(i), i);
    require(!prefs->flush(), "the flush reports failure");
    require(loggedWith({"could not save to " + path}), "the flush says so in the log");
    // The failed flush must keep its changes pending; had it dropped them, this one would have
    // nothing to write and would succeed.
    require(!prefs->flush(), "the next flush tries again and fails again");
    require(prefs->getInt("record49", 0) == 49, "values stay in memory");

    require(setrlimit(RLIMIT_FSIZE, &limit) == 0, "lifting the limit");
    require(prefs->flush(), "a flush once there is room succeeds");
    prefs.reset();
    auto reopened = Prefs::open(path);
    // Covers both a value from the failed flushes and the one stored before the limit.
    require(reopened->getInt("record49", 0) == 49 && reopened->getInt("Progressing", 0) == 3,
            "everything reached the file");
    std::_Exit(0);
}

class PrefsUnwritableTest : public PrefsFileTest {
  protected:
    void SetUp() override {
        PrefsFileTest::SetUp();
        // This style starts the test binary anew for the child instead of only forking it, which
        // matters in a process that may have other threads running.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(PrefsUnwritableTest, AReadOnlyFileKeepsValuesInMemoryAndSaysSo) {
    // Dropping privileges cannot be undone, so it has to happen in the child.
    EXPECT_EXIT(readOnlyScenario(folder.path().string(), path), ::testing::ExitedWithCode(0), "");
}

TEST_F(PrefsUnwritableTest, AFullDiskKeepsValuesAndTheNextFlushTriesAgain) {
    // The size limit and the ignored signal stay with the child and do not reach later tests.
    EXPECT_EXIT(diskFullScenario(path), ::testing::ExitedWithCode(0), "");
}

}  // namespace
