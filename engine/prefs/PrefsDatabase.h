#pragma once
// The store's file: an SQLite database in WAL mode with one table of typed values.
// Opening checks that the file is a store of this game and that every row is sound.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One open store file. Not thread-safe: callers serialise commits.
class PrefsDatabase {
  public:
    /// How a file is opened.
    enum class Mode { ReadWrite, ReadOnly };
    /// How commits reach the disk: Durable (WAL, each commit synced) for every store that is
    /// kept; Scratch for a store that only its program opens and that it removes when it ends
    /// (an exclusive lock, the journal in memory, no syncs).
    enum class Sync { Durable, Scratch };
    /// What opening found.
    enum class Status {
        Opened,   ///< a sound store (created when it did not exist, in ReadWrite mode)
        Missing,  ///< no file at the path (ReadOnly mode only)
        Damaged,  ///< the file is not a sound store of this game: damaged or foreign
        Failed,   ///< the file could not be opened or created at all
    };
    /// The outcome of open(): the database when Opened, its rows, or the reason it failed.
    /// A damaged store of this game also brings the rows that still read soundly.
    struct OpenResult {
        Status status = Status::Failed;
        std::unique_ptr<PrefsDatabase> database;
        std::vector<PrefsEntry> entries;  ///< every row when Opened; the sound ones when Damaged
        std::string reason;
        int dropped = 0;          ///< Damaged: rows that read but hold no valid value
        bool unreadable = false;  ///< Damaged: a part of the table could not be read at all
    };

    /// Opens (and in ReadWrite mode creates) the store at path and reads every row.
    static OpenResult open(const std::string& path, Mode mode, Sync sync = Sync::Durable);
    /// Moves a file that is not a sound store out of the way (with its WAL files); never deletes.
    /// Returns the new path, or an empty string and the reason in error.
    static std::string setAside(const std::string& path, std::string& error);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Writes the batch in one durable transaction; on failure nothing changes and error says why.
    bool commit(const PrefsBatch& batch, std::string& error);
    /// True when SQLite opened the file for reading only.
    bool readOnly() const;

  private:
    PrefsDatabase(sqlite3* db, Mode mode, Sync sync) : db_(db), mode_(mode), sync_(sync) {}
    // Opened to write, and SQLite lets it.
    bool writable() const;
    // Makes the store's table in a file that holds no table yet; created tells whether it did,
    // madeFromNothing whether the file held no byte before.
    bool initialiseIfNew(std::string& error, bool& damaged, bool& created, bool& madeFromNothing);
    bool chooseJournal(std::string& error);
    bool checkSound(std::string& error);
    bool checkSchema(std::string& error);
    bool readRows(std::vector<PrefsEntry>& out, std::string& error, bool& damaged);
    OpenResult salvage(std::string reason);
    bool scanSoundRows(const char* order, std::map<std::string, PrefsValue>& sound,
                       std::set<std::string>& bad);
    bool prepareWrites(std::string& error);
    bool exec(const char* sql, std::string& error);
    bool applyBatch(const PrefsBatch& batch, std::string& error);
    std::string lastError() const;

    sqlite3* db_ = nullptr;
    Mode mode_;
    Sync sync_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
