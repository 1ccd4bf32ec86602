#include "engine/prefs/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// By default SQLite's page cache takes 20 pages at once for each connection and writes into
// every one of them (about 90 KB, all touched); a store of a few dozen keys needs a handful.
// Pages are taken one at a time instead. This only works before SQLite starts (a test that
// registered its VFS first has started it): then the call is refused and nothing changes.
void takeCachePagesOneByOne() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)configured;
}

// "NWpf": marks a file as this game's preference store.
constexpr int kApplicationId = 0x4E577066;
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float')), "
    "value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// SQLite reads names starting with "file:" as URIs and ":memory:" as no file at all; a path
// given by a user always means a file, so such names are made explicitly relative.
std::string fileNameForSqlite(const std::string& path) {
    if (path.starts_with(':') || path.starts_with("file:")) return "./" + path;
    return path;
}

// Errors that say the content is not a sound store, as opposed to trouble reaching the file.
bool meansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH || primary == SQLITE_FORMAT;
}

// Makes a rename durable: the folder's entry must reach the disk too.
void syncFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        prepared_ = rc_ == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return prepared_; }
    int step() { return rc_ = sqlite3_step(stmt_); }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    bool prepared_ = false;
};

// Runs a query that answers one integer (a pragma or a count).
bool queryInt(sqlite3* db, const char* sql, int64_t& out, int& rc) {
    Statement s(db, sql);
    if (!s.ok()) {
        rc = s.rc();
        return false;
    }
    if (s.step() != SQLITE_ROW) {
        rc = s.rc();
        return false;
    }
    out = sqlite3_column_int64(s.get(), 0);
    rc = SQLITE_OK;
    return true;
}

// The size of the file in bytes as SQLite's own handle sees it; -1 when it cannot tell.
sqlite3_int64 fileSize(sqlite3* db) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = -1;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return -1;
    return size;
}

PrefsDatabase::OpenResult failure(PrefsDatabase::Status status, std::string reason) {
    PrefsDatabase::OpenResult r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

// Reads one row into an entry; false when the row is not one this game writes.
bool decodeRow(sqlite3_stmt* row, PrefsEntry& entry, std::string& error) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        error = "a key is not text";
        return false;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    entry.key.assign(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const std::string_view type = typeText ? typeText : "";
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            error = "the value of '" + entry.key + "' is outside the 32-bit range";
            return false;
        }
        entry.value = PrefsValue::ofInt(static_cast<int32_t>(v));
        return true;
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        entry.value = PrefsValue::ofFloat(static_cast<float>(sqlite3_column_double(row, 2)));
        return true;
    }
    if (type == "float" && storage == SQLITE_NULL) {  // SQLite keeps a NaN as NULL
        entry.value = PrefsValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
        return true;
    }
    error = "the row of '" + entry.key + "' holds no valid int or float";
    return false;
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::open(const std::string& path, Mode mode, Sync sync) {
    takeCachePagesOneByOne();
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists && fs::is_directory(path, ec)) return failure(Status::Failed, "it is a folder");
    if (!exists && mode == Mode::ReadOnly) return failure(Status::Missing, "there is no such file");

    // Reading a store in WAL mode makes its -wal and -shm files; a read-only connection leaves
    // them behind, while the last connection that could write removes them when it closes. So a
    // cleanly closed store (neither file beside it) is read through such a connection, which
    // this mode never writes through; otherwise the files are someone else's and stay as found.
    // Only a read asks.
    const auto closedCleanly = [&] {
        return !fs::exists(path + "-wal", ec) && !fs::exists(path + "-shm", ec);
    };
    const int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : closedCleanly()       ? SQLITE_OPEN_READWRITE
                                              : SQLITE_OPEN_READONLY;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(fileNameForSqlite(path).c_str(), &raw, flags, nullptr);
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw, mode, sync));
    if (rc != SQLITE_OK) return failure(Status::Failed, raw ? db->lastError() : "out of memory");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    std::string error;
    bool damaged = false;
    // A scratch store takes its lock for good at its first read, rather than locking and
    // unlocking around each of the checks below (a setting of the connection: the file is not
    // touched, and a fault is met and reported by the checks as ever).
    bool lockedForGood = false;
    if (sync == Sync::Scratch && mode == Mode::ReadWrite) {
        std::string ignored;
        lockedForGood = db->exec("PRAGMA locking_mode = EXCLUSIVE", ignored);
    }
    bool created = false, madeFromNothing = false;
    if (!db->initialiseIfNew(error, damaged, created, madeFromNothing))
        return failure(damaged ? Status::Damaged : Status::Failed, error);

    OpenResult result;
    // A file that held no byte when this connection first looked, and that it has held locked
    // since, now holds the one empty table it has just made and nothing else: there is nothing
    // to check or read. Every file that held anything is checked and read.
    if (!(madeFromNothing && lockedForGood)) {
        if (!db->checkSound(error)) return db->salvage(error);
        if (!db->readRows(result.entries, error, damaged))
            return damaged ? db->salvage(error) : failure(Status::Failed, error);
    }
    // Making the file chose the journal already.
    if (db->writable() && !created && !db->chooseJournal(error)) return failure(Status::Failed, error);
    if (mode == Mode::ReadWrite && !db->prepareWrites(error)) return failure(Status::Failed, error);
    result.status = Status::Opened;
    result.database = std::move(db);
    return result;
}

bool PrefsDatabase::initialiseIfNew(std::string& error, bool& damaged, bool& created, bool& madeFromNothing) {
    int64_t appId = 0, objects = 0;
    int rc = SQLITE_OK;
    if (!queryInt(db_, "PRAGMA application_id", appId, rc) ||
        !queryInt(db_, "SELECT count(*) FROM sqlite_schema", objects, rc)) {
        damaged = meansDamaged(rc);
        error = lastError();
        return false;
    }
    const bool fresh = appId == 0 && objects == 0;
    if (!fresh && appId != kApplicationId) {
        damaged = true;
        error = "it is not a preference store of this game";
        return false;
    }
    // A file that holds something is changed only once it is known to be sound (see open()):
    // a damaged one is set aside exactly as it was found.
    if (!writable() || !fresh) return true;
    if (!chooseJournal(error)) return false;
    const std::string create = std::string("BEGIN IMMEDIATE; PRAGMA application_id = ") +
                               std::to_string(kApplicationId) + "; PRAGMA user_version = 1; " + kCreateTable +
                               "; COMMIT";
    const bool empty = fileSize(db_) == 0;
    created = exec(create.c_str(), error);
    madeFromNothing = created && empty;
    if (created) return true;
    exec("ROLLBACK", error);
    return false;
}

bool PrefsDatabase::chooseJournal(std::string& error) {
    // WAL: a commit appends to the log and a crash leaves the old or the new state. A scratch
    // store, which nothing else opens and nobody keeps, holds its lock for good (taken in open())
    // and its journal in memory, never waits for the disk, and so makes no file but its own.
    if (sync_ == Sync::Scratch)
        return exec("PRAGMA synchronous = OFF", error) && exec("PRAGMA journal_mode = MEMORY", error);
    return exec("PRAGMA journal_mode = WAL", error) && exec("PRAGMA synchronous = FULL", error);
}

bool PrefsDatabase::checkSound(std::string& error) {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok() || check.step() != SQLITE_ROW) {
        error = lastError();
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        error = std::string("the integrity check failed: ") + (verdict ? verdict : "no answer");
        return false;
    }
    return checkSchema(error);
}

bool PrefsDatabase::checkSchema(std::string& error) {
    // Exactly the one table this game makes: another constraint, trigger or table could refuse
    // every write, and the game would never save again.
    Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema");
    int objects = 0;
    bool ours = false;
    while (schema.ok() && schema.step() == SQLITE_ROW) {
        ++objects;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
        ours = ours ||
               (name && sql && std::string_view(name) == "prefs" && std::string_view(sql) == kCreateTable);
    }
    if (schema.rc() != SQLITE_DONE) {
        error = lastError();
        return false;
    }
    if (objects == 1 && ours) return true;
    error = "its tables are not the ones this game writes";
    return false;
}

bool PrefsDatabase::readRows(std::vector<PrefsEntry>& out, std::string& error, bool& damaged) {
    // A store opened for reading that was never written holds no table yet: it is empty.
    int64_t tables = 0;
    int rc = SQLITE_OK;
    if (!writable() && queryInt(db_, "SELECT count(*) FROM sqlite_schema", tables, rc) && tables == 0)
        return true;
    Statement rows(db_, "SELECT key, type, value FROM prefs ORDER BY key");
    while (rows.ok() && rows.step() == SQLITE_ROW) {
        PrefsEntry entry;
        if (!decodeRow(rows.get(), entry, error)) {
            damaged = true;
            return false;
        }
        out.push_back(std::move(entry));
    }
    if (rows.rc() == SQLITE_DONE) return true;
    damaged = meansDamaged(rows.rc());
    error = lastError();
    return false;
}

// A store of this game that is damaged: what can still be read soundly is kept. A damaged page
// ends a scan, so the table is read from both ends to reach the rows on either side of it.
PrefsDatabase::OpenResult PrefsDatabase::salvage(std::string reason) {
    OpenResult result = failure(Status::Damaged, std::move(reason));
    std::map<std::string, PrefsValue> sound;
    std::set<std::string> bad;
    result.unreadable = !scanSoundRows("ASC", sound, bad) && !scanSoundRows("DESC", sound, bad);
    result.dropped = static_cast<int>(bad.size());
    for (auto& [key, value] : sound) result.entries.push_back({key, value});
    return result;
}

bool PrefsDatabase::scanSoundRows(const char* order, std::map<std::string, PrefsValue>& sound,
                                  std::set<std::string>& bad) {
    const std::string sql = std::string("SELECT key, type, value FROM prefs ORDER BY key ") + order;
    Statement rows(db_, sql.c_str());
    std::string ignored;
    while (rows.ok() && rows.step() == SQLITE_ROW) {
        PrefsEntry entry;
        if (decodeRow(rows.get(), entry, ignored)) {
            sound.emplace(std::move(entry.key), entry.value);
        } else {
            const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
            bad.emplace(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        }
    }
    return rows.ok() && rows.rc() == SQLITE_DONE;
}

bool PrefsDatabase::prepareWrites(std::string& error) {
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &eraseAll_, nullptr) != SQLITE_OK) {
        error = lastError();
        return false;
    }
    return true;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool PrefsDatabase::writable() const {
    return mode_ == Mode::ReadWrite && !readOnly();
}

bool PrefsDatabase::commit(const PrefsBatch& batch, std::string& error) {
    if (batch.empty()) return true;
    if (!upsert_) {
        error = "the file was opened for reading only";
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    if (applyBatch(batch, error) && exec("COMMIT", error)) return true;
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    return false;
}

bool PrefsDatabase::applyBatch(const PrefsBatch& batch, std::string& error) {
    if (batch.eraseAll) {
        const int rc = sqlite3_step(eraseAll_);
        sqlite3_reset(eraseAll_);
        if (rc != SQLITE_DONE) {
            error = lastError();
            return false;
        }
    }
    for (const auto& [key, value] : batch.rows) {
        const std::string_view type = PrefsValue::typeName(value.type);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (value.type == PrefsType::Int)
            sqlite3_bind_int(upsert_, 3, value.intValue);
        else
            sqlite3_bind_double(upsert_, 3, static_cast<double>(value.floatValue));
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) {
            error = lastError();
            return false;
        }
    }
    return true;
}

bool PrefsDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : lastError();
    sqlite3_free(message);
    return false;
}

std::string PrefsDatabase::lastError() const {
    return sqlite3_errmsg(db_);
}

std::string PrefsDatabase::setAside(const std::string& path, std::string& error) {
    std::error_code ec;
    std::string aside = path + ".damaged";
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = path + ".damaged-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The log and its index belong to the file that was moved; they go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    syncFolder(aside);
    return aside;
}

}  // namespace engine
