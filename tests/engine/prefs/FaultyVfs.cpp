/*
 * Registers a pass-through SQLite VFS as the default and lets a test make a chosen write, sync or
 * lock fail. SQLite opens a file through open(), which places the real VFS's file right behind a
 * File record and hands SQLite this object's method table. Later calls on that file unpack the
 * record and forward to the real file. Writes, syncs and the taking of locks first pass through
 * meet(), which counts them and may return an error instead. The counters and the armed fault
 * belong to the FaultyVfs object, so all files opened through it share them.
 */
#include "tests/engine/prefs/FaultyVfs.h"

#include <cstdlib>

namespace prefstest {

namespace {
// The one live instance, or null; the constructor refuses to run while it is set.
FaultyVfs* gInstalled = nullptr;
constexpr const char* kName = "nw-faulty";
}  // namespace

// Our file, followed in the same block by the real VFS's file it wraps.
struct FaultyVfs::File {
    // Must stay the first member: SQLite passes a pointer to it, and every method casts that
    // pointer back to File.
    sqlite3_file base;
    // File methods receive no VFS argument, so this is their way to the shared counters.
    FaultyVfs* owner;
    sqlite3_file* real;
};

FaultyVfs::FaultyVfs() {
    if (gInstalled) std::abort();
    // Looked up before registering: afterwards the default would be this object, and each
    // forwarded call would come back here without end.
    real_ = sqlite3_vfs_find(nullptr);
    // Version 1 tells SQLite to use no VFS entries beyond xGetLastError, so the later ones can
    // stay null.
    vfs_.iVersion = 1;
    // SQLite allocates this many bytes for each file, so the block must hold our record and the
    // real VFS's file after it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = kName;
    // The callbacks are plain functions without a this pointer; they get the object back from
    // here.
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultyVfs::open;
    // Everything but opening goes straight to the real VFS, with its own object.
    vfs_.xDelete = [](sqlite3_vfs* v, const char* n, int s) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xDelete(r, n, s);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xAccess(r, n, f, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xFullPathname(r, n, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* n) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xDlOpen(r, n);
    };
    vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        r->xDlError(r, n, out);
    };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xDlSym(r, h, s);
    };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* h) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        r->xDlClose(r, h);
    };
    vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xRandomness(r, n, out);
    };
    // A busy lock is waited for by sleeping: time passes at once here, so that waiting out a
    // lock held elsewhere takes no real time in a test.
    vfs_.xSleep = [](sqlite3_vfs*, int us) { return us; };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xCurrentTime(r, out);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
        auto* r = static_cast<FaultyVfs*>(v->pAppData)->real_;
        return r->xGetLastError(r, n, out);
    };

    // Version 3 covers the shared-memory entries (from 2) and fetch and unfetch (from 3). The
    // forwards use the same entries of the real file without checking its version.
    methods_.iVersion = 3;
    methods_.xClose = &FaultyVfs::close;
    methods_.xRead = &FaultyVfs::read;
    methods_.xWrite = &FaultyVfs::write;
    methods_.xTruncate = &FaultyVfs::truncate;
    methods_.xSync = &FaultyVfs::sync;
    methods_.xFileSize = &FaultyVfs::fileSize;
    methods_.xLock = &FaultyVfs::lock;
    methods_.xUnlock = &FaultyVfs::unlock;
    methods_.xCheckReservedLock = &FaultyVfs::checkReservedLock;
    methods_.xFileControl = &FaultyVfs::fileControl;
    methods_.xSectorSize = &FaultyVfs::sectorSize;
    methods_.xDeviceCharacteristics = &FaultyVfs::deviceCharacteristics;
    methods_.xShmMap = &FaultyVfs::shmMap;
    methods_.xShmLock = &FaultyVfs::shmLock;
    methods_.xShmBarrier = &FaultyVfs::shmBarrier;
    methods_.xShmUnmap = &FaultyVfs::shmUnmap;
    methods_.xFetch = &FaultyVfs::fetch;
    methods_.xUnfetch = &FaultyVfs::unfetch;

    // The 1 makes it the default. SQLite keeps the pointer to vfs_, so the object must not move
    // while registered.
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) std::abort();
    gInstalled = this;
}

// Connections opened through this object must be closed first, since their files still point to
// methods_ and to their owner.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    gInstalled = nullptr;
}

// Disarming first zeroes the counts, so nth is counted from this call.
void FaultyVfs::failNth(Operation operation, int nth, Fault fault, bool lasting) {
    disarm();
    fault_ = fault;
    lasting_ = lasting;
    armedNth_ = nth;
    // Set last, because meet() tests it first: an operation on another thread then can't match
    // before the other settings are in place.
    armedOperation_ = static_cast<int>(operation);
}

void FaultyVfs::disarm() {
    // No operation has the value -1, so the old nth and fault can stay as they are.
    armedOperation_ = -1;
    fired_ = false;
    for (auto& c : counts_) c = 0;
}

// Includes the operations that were made to fail.
int FaultyVfs::count(Operation operation) const {
    return counts_[static_cast<int>(operation)];
}

int FaultyVfs::meet(Operation operation, int ioErrorCode) {
    const int kind = static_cast<int>(operation);
    // The atomic increment gives each call its own number, so two threads can't both be the nth.
    // Armed with nth 3, calls 1 and 2 pass and 3 fails; call 4 passes too unless the fault is
    // lasting.
    const int n = ++counts_[kind];
    if (armedOperation_ != kind || n < armedNth_ || (n > armedNth_ && !lasting_)) return SQLITE_OK;
    fired_ = true;
    switch (fault_.load()) {
        case Fault::IoError:
            return ioErrorCode;
        case Fault::DiskFull:
            return SQLITE_FULL;
        case Fault::Busy:
            return SQLITE_BUSY;
    }
    return SQLITE_OK;
}

// ---------------------------------------------------------------- files

int FaultyVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->owner = self;
    // One File past f is the first byte behind our record, where the real file begins.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->base.pMethods = nullptr;
    const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set.
    if (f->real->pMethods) f->base.pMethods = &self->methods_;
    // A failed open may still have set the real methods; SQLite then calls close(), which reaches
    // the real file.
    return rc;
}

int FaultyVfs::close(sqlite3_file* file) {
    auto* f = reinterpret_cast<File*>(file);
    // Nothing is freed here: SQLite owns the block that holds both files.
    return f->real->pMethods->xClose(f->real);
}
int FaultyVfs::read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xRead(f->real, buffer, amount, offset);
}
int FaultyVfs::write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    auto* f = reinterpret_cast<File*>(file);
    // A fault returns before the real write, so none of this buffer reaches the file.
    if (const int rc = f->owner->meet(Operation::Write, SQLITE_IOERR_WRITE)) return rc;
    return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
}
int FaultyVfs::truncate(sqlite3_file* file, sqlite3_int64 size) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xTruncate(f->real, size);
}
int FaultyVfs::sync(sqlite3_file* file, int flags) {
    auto* f = reinterpret_cast<File*>(file);
    // On a fault the real sync is skipped, though earlier writes have already gone to the real
    // file.
    if (const int rc = f->owner->meet(Operation::Sync, SQLITE_IOERR_FSYNC)) return rc;
    return f->real->pMethods->xSync(f->real, flags);
}
int FaultyVfs::fileSize(sqlite3_file* file, sqlite3_int64* size) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xFileSize(f->real, size);
}
int FaultyVfs::lock(sqlite3_file* file, int level) {
    auto* f = reinterpret_cast<File*>(file);
    // Each step up in lock level is a call of its own and counts separately; on a fault the real
    // lock stays at its former level.
    if (const int rc = f->owner->meet(Operation::Lock, SQLITE_IOERR_LOCK)) return rc;
    return f->real->pMethods->xLock(f->real, level);
}
int FaultyVfs::unlock(sqlite3_file* file, int level) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xUnlock(f->real, level);
}
int FaultyVfs::checkReservedLock(sqlite3_file* file, int* out) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xCheckReservedLock(f->real, out);
}
int FaultyVfs::fileControl(sqlite3_file* file, int op, void* arg) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xFileControl(f->real, op, arg);
}
int FaultyVfs::sectorSize(sqlite3_file* file) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xSectorSize(f->real);
}
int FaultyVfs::deviceCharacteristics(sqlite3_file* file) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xDeviceCharacteristics(f->real);
}
int FaultyVfs::shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xShmMap(f->real, page, pageSize, extend, out);
}
// Shares the Lock count with lock(), so in WAL mode the nth lock can be of either sort.
int FaultyVfs::shmLock(sqlite3_file* file, int offset, int n, int flags) {
    auto* f = reinterpret_cast<File*>(file);
    // Only taking a lock can fail; letting one go always works.
    if (flags & SQLITE_SHM_LOCK)
        if (const int rc = f->owner->meet(Operation::Lock, SQLITE_IOERR_SHMLOCK)) return rc;
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}
void FaultyVfs::shmBarrier(sqlite3_file* file) {
    auto* f = reinterpret_cast<File*>(file);
    f->real->pMethods->xShmBarrier(f->real);
}
int FaultyVfs::shmUnmap(sqlite3_file* file, int deleteFlag) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xShmUnmap(f->real, deleteFlag);
}
int FaultyVfs::fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xFetch(f->real, offset, amount, out);
}
int FaultyVfs::unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    auto* f = reinterpret_cast<File*>(file);
    return f->real->pMethods->xUnfetch(f->real, offset, page);
}

}  // namespace prefstest
