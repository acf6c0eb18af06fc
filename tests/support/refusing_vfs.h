#pragma once

#include <sqlite3.h>

// SQLite's default file system with a switch that makes it refuse writes as a full disk does
// (every write fails with SQLITE_FULL, as SQLite reports ENOSPC) or as a read-only folder does
// (the database opens read-only, as SQLite opens a file it may not write, and no journal can be
// made beside it). Registered as SQLite's default while it lives, so that the code under test
// meets it without knowing. Connections opened through it stay usable after it is gone (they then
// refuse nothing), so its tables live in static storage. One at a time; tests only.
class RefusingVfs {
  public:
    enum class Refusal { None, DiskFull, ReadOnly };

    RefusingVfs();
    ~RefusingVfs();
    RefusingVfs(const RefusingVfs&) = delete;
    RefusingVfs& operator=(const RefusingVfs&) = delete;

    // Files opened from now on (ReadOnly) or every write from now on (DiskFull).
    void refuse(Refusal way) { refusal = way; }
    // Whether writes fail now (for the files it opened).
    static bool diskIsFull();

    // The file SQLite holds: the real file of the default VFS follows it in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

  private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);

    static RefusingVfs* active;
    Refusal refusal = Refusal::None;
};
