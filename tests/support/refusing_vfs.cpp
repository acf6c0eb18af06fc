#include "tests/support/refusing_vfs.h"

#include <cstddef>

RefusingVfs* RefusingVfs::active = nullptr;

namespace {

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<RefusingVfs::File*>(file)->real;  // NOLINT: SQLite's own layout
}

// Every method but the write goes to the real file as it is.
int close(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int sync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int lock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int unlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// A full disk fails every write.
int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (RefusingVfs::diskIsFull()) return SQLITE_FULL;
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}

// Version 1 only: no write-ahead log, no memory mapping; what the store uses. A table that
// outlives the VFS, for the files still open through it.
const sqlite3_io_methods methods = {
    .iVersion = 1,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = fileSize,
    .xLock = lock,
    .xUnlock = unlock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

// SQLite's own default, and this one made of it.
sqlite3_vfs* real = nullptr;
sqlite3_vfs refusing{};

}  // namespace

RefusingVfs::RefusingVfs() {
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        refusing = *real;
        refusing.zName = "refusing";
        refusing.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        refusing.xOpen = open;
    }
    active = this;
    sqlite3_vfs_register(&refusing, 1);
}

bool RefusingVfs::diskIsFull() {
    return active && active->refusal == Refusal::DiskFull;
}

RefusingVfs::~RefusingVfs() {
    sqlite3_vfs_unregister(&refusing);
    sqlite3_vfs_register(real, 1);
    active = nullptr;
}

int RefusingVfs::open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // A connection that outlived the VFS opens its journal here too, refusing nothing.
    const Refusal refusal = active ? active->refusal : Refusal::None;
    auto* shim = reinterpret_cast<File*>(file);
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<std::byte*>(file) + sizeof(File));
    if (refusal == Refusal::ReadOnly) {
        // A folder without write permission: no journal can be made, and the database opens
        // read-only (SQLite's own fallback when it may not write the file).
        if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0) return SQLITE_CANTOPEN;
        if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int realFlags = 0;
    const int code = real->xOpen(real, name, shim->real, flags, &realFlags);
    if (outFlags) *outFlags = realFlags;
    if (code == SQLITE_OK) shim->base.pMethods = &methods;
    return code;
}
