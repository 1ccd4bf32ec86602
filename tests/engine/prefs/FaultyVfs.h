#pragma once
// A test SQLite VFS that wraps the real one and makes the Nth write, sync or lock of any
// file fail the way a failing disk does: an I/O error, a full disk or a lock held elsewhere.

#include <sqlite3.h>

#include <atomic>

namespace prefstest {

/// Installed as SQLite's default VFS while it lives (only one at a time); every connection
/// opened meanwhile goes through it. Disarmed it only counts.
class FaultyVfs {
  public:
    /// The file operations that can be made to fail.
    enum class Operation { Write, Sync, Lock };
    /// How the operation fails.
    enum class Fault {
        IoError,   ///< SQLITE_IOERR_WRITE, _FSYNC or _LOCK (_SHMLOCK for the WAL index)
        DiskFull,  ///< SQLITE_FULL
        Busy,      ///< SQLITE_BUSY: another process holds the lock
    };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// From now on the nth operation of that kind (1 = the next one) fails with fault: once,
    /// or, when lasting, that one and every later one until disarm() (a lock held elsewhere).
    void failNth(Operation operation, int nth, Fault fault, bool lasting = false);
    /// Clears any fault not yet met and restarts the counts.
    void disarm();
    /// Operations of that kind since the last failNth or disarm.
    int count(Operation operation) const;
    /// True once the armed fault was met.
    bool fired() const { return fired_; }

  private:
    struct File;
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int close(sqlite3_file* file);
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);
    static int truncate(sqlite3_file* file, sqlite3_int64 size);
    static int sync(sqlite3_file* file, int flags);
    static int fileSize(sqlite3_file* file, sqlite3_int64* size);
    static int lock(sqlite3_file* file, int level);
    static int unlock(sqlite3_file* file, int level);
    static int checkReservedLock(sqlite3_file* file, int* out);
    static int fileControl(sqlite3_file* file, int op, void* arg);
    static int sectorSize(sqlite3_file* file);
    static int deviceCharacteristics(sqlite3_file* file);
    static int shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out);
    static int shmLock(sqlite3_file* file, int offset, int n, int flags);
    static void shmBarrier(sqlite3_file* file);
    static int shmUnmap(sqlite3_file* file, int deleteFlag);
    static int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out);
    static int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page);

    // Counts the operation; the fault's code when this is the armed one, else SQLITE_OK.
    int meet(Operation operation, int ioErrorCode);

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    sqlite3_io_methods methods_{};
    std::atomic<int> counts_[3] = {0, 0, 0};
    std::atomic<int> armedOperation_{-1};
    std::atomic<int> armedNth_{0};
    std::atomic<Fault> fault_{Fault::IoError};
    std::atomic<bool> lasting_{false};
    std::atomic<bool> fired_{false};
};

}  // namespace prefstest
