// Writes that fail (a full disk, a read-only folder) lose nothing: the value stays for the rest of
// the run, the log and the trace say the write failed, and it is written once it can be.
// SQLite's file system is replaced by one that refuses as those do (tests/support/refusing_vfs):
// the same codes SQLite gives the store, on every machine, without a disk to fill.

#include <string>
#include <vector>

#include "engine/store/store.h"
#include "tests/engine/services/store_fixture.h"
#include "tests/engine/services/trace_capture.h"
#include "tests/support/refusing_vfs.h"

namespace {

using namespace store_files;

std::size_t failedFlushes(const TraceCapture& capture) {
    return capture.matching({R"("op": "flush", "written": false)"}).size();
}

TEST_F(StoreTest, FullDiskKeepsTheValueAndWritesItWhenSpaceComesBack) {
    RefusingVfs vfs;
    TraceCapture capture;
    engine::Store store(file());
    store.setBool("isGameInstallOnce", true);
    store.flush();

    vfs.refuse(RefusingVfs::Refusal::DiskFull);
    store.setInt("first_run", 0);
    store.flush();
    EXPECT_EQ(failedFlushes(capture), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "cannot save first_run", "full"}).size(), 1u);
    // The notice is accepted for the rest of the run, and later writes fail as honestly.
    for (int visit = 0; visit < 3; ++visit) EXPECT_FALSE(store.getBool("first_run", true));
    store.setBool("SeqHint", true);
    store.flush();
    EXPECT_EQ(failedFlushes(capture), 2u);
    EXPECT_TRUE(capture.matching({"no transaction is active"}).empty());
    EXPECT_EQ(query(file(), "SELECT key FROM settings ORDER BY key"), "isGameInstallOnce\n")
        << "the file as it was before the failed writes";

    vfs.refuse(RefusingVfs::Refusal::None);
    store.flush();
    EXPECT_EQ(capture.matching({R"("op": "flush", "written": true)"}).size(), 2u);
    EXPECT_EQ(query(file(), "SELECT key, value FROM settings ORDER BY key"),
              "SeqHint|1\nfirst_run|0\nisGameInstallOnce|1\n");
}

TEST_F(StoreTest, ReadOnlyStoreKeepsTheValueForTheRunAndSaysEveryWriteFailed) {
    {
        engine::Store made(file());
        made.setBool("isGameInstallOnce", true);
        made.flush();
    }
    const std::string before = bytesOf(file());
    RefusingVfs vfs;
    vfs.refuse(RefusingVfs::Refusal::ReadOnly);
    TraceCapture capture;
    {
        engine::Store store(file());
        EXPECT_TRUE(store.getBool("isGameInstallOnce", false)) << "what the file holds is read";
        store.setInt("first_run", 0);
        store.flush();
        EXPECT_FALSE(store.getBool("first_run", true));
        store.setBool("SeqHint", true);
        store.flush();
        EXPECT_FALSE(store.getBool("first_run", true));
        EXPECT_TRUE(store.getBool("SeqHint", false));
        EXPECT_EQ(failedFlushes(capture), 2u);
        EXPECT_TRUE(capture.matching({R"("op": "flush", "written": true)"}).empty());
        EXPECT_EQ(capture.matching({R"("kind": "log")", "cannot save", "readonly"}).size(), 2u);
    }
    EXPECT_TRUE(bytesOf(file()) == before);
}

}  // namespace
