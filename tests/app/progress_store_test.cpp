// The child's progress in its own table of the store's file: the rows each completion writes, a
// store from before progress was kept, a kill in the middle of writing, writes that fail, and
// clearing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/progress_store.h"
#include "engine/store/store.h"
#include "tests/engine/services/store_fixture.h"
#include "tests/engine/services/trace_capture.h"
#include "tests/support/refusing_vfs.h"

namespace game {
namespace {

using namespace store_files;
using game::BoardKind;
using game::ProgressStore;
using tracing::GlyphSet;

// 2026-12-24 10:00 and 2026-12-25 10:00 UTC; the tests run in UTC, so these are the days.
constexpr std::int64_t kChristmasEve = 1798106400;
constexpr std::int64_t kChristmas = kChristmasEve + 86400;

class ProgressStoreTest : public StoreTest {
  protected:
    ProgressStoreTest() { setenv("TZ", "UTC", 1), tzset(); }

    ProgressStore::Clock clock() {
        return [this] { return now; };
    }
    std::string rows() const {
        return query(file(),
                     "SELECT item, count, first_time, last_time, unsteady_lifts FROM progress ORDER BY item");
    }

    std::int64_t now = kChristmasEve;
};

TEST_F(ProgressStoreTest, CompletionsWriteTheirRowsAtOnce) {
    engine::Store store(file());
    ProgressStore progress(store, clock());
    progress.recordGlyph(GlyphSet::capital, 1, 2);
    now = kChristmas;
    progress.recordGlyph(GlyphSet::capital, 1, 0);
    progress.recordGlyph(GlyphSet::number, 20, 5);
    progress.recordGlyph(GlyphSet::small, 26, 1);
    progress.recordBoard(BoardKind::matchingLetters);
    progress.recordBoard(BoardKind::sequenceNumbers);
    progress.recordBoard(BoardKind::sequenceNumbers);
    progress.waitUntilWritten();

    // Written before anything closes: each completion is on disk once its write is done.
    const std::string eve = std::to_string(kChristmasEve);
    const std::string day = std::to_string(kChristmas);
    EXPECT_EQ(rows(), "capital A|2|" + eve + "|" + day + "|2\n" +           //
                          "day 2026-12-24|1|" + eve + "|" + eve + "|0\n" +  //
                          "day 2026-12-25|3|" + day + "|" + day + "|0\n" +  //
                          "matching letters|1|" + day + "|" + day + "|0\n" + "number 20|1|" + day + "|" +
                          day + "|5\n" + "sequence numbers|2|" + day + "|" + day + "|0\n" + "small z|1|" +
                          day + "|" + day + "|1\n");

    // And read back as they were counted.
    const ProgressStore reopened(store, clock());
    for (const game::Progress* seen : {&progress.state(), &reopened.state()}) {
        EXPECT_EQ(seen->glyph(GlyphSet::capital, 1).completions, 2);
        EXPECT_EQ(seen->glyph(GlyphSet::capital, 1).firstTime, kChristmasEve);
        EXPECT_EQ(seen->glyph(GlyphSet::capital, 1).lastTime, kChristmas);
        EXPECT_EQ(seen->glyph(GlyphSet::capital, 1).unsteadyLifts, 2);
        EXPECT_EQ(seen->glyph(GlyphSet::capital, 2).completions, 0);
        EXPECT_EQ(seen->glyphsTraced(GlyphSet::capital), 1);
        EXPECT_EQ(seen->glyphsTraced(GlyphSet::number), 1);
        EXPECT_EQ(seen->boardsSolved(BoardKind::sequenceNumbers), 2);
        EXPECT_EQ(seen->boardsSolved(BoardKind::matchingNumbers), 0);
        EXPECT_EQ(seen->glyphsOn(game::localDayOf(kChristmas)), 3);
    }
}

// A store of every earlier layout keeps each of its settings; its progress table is made the
// first time progress is used, empty.
TEST_F(ProgressStoreTest, AStoreFromBeforeKeepsEveryValueAndGetsAnEmptyTable) {
    for (const char* layout :
         {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
          "CREATE TABLE settings (key TEXT, value INTEGER);"}) {
        SCOPED_TRACE(layout);
        std::filesystem::remove(file());
        runSql(file(), std::string(layout) +
                           "INSERT INTO settings (key, value) VALUES ('first_run', 0), ('SeqHint', 1),"
                           " ('isGameInstallOnce', 1);");
        {
            engine::Store store(file());
            const ProgressStore progress(store, clock());
            EXPECT_TRUE(progress.state().isEmpty());
            EXPECT_FALSE(store.getBool("first_run", true));
            EXPECT_TRUE(store.getBool("SeqHint", false));
            EXPECT_TRUE(store.getBool("isGameInstallOnce", false));
        }
        EXPECT_EQ(query(file(), "SELECT count(*) FROM progress"), "0\n");
        EXPECT_EQ(query(file(), "SELECT key, value FROM settings ORDER BY key"),
                  "SeqHint|1\nfirst_run|0\nisGameInstallOnce|1\n");
        // And the store still opens as one of ours, with the new table beside its settings.
        TraceCapture capture;
        engine::Store again(file());
        EXPECT_TRUE(again.usesFile());
        EXPECT_FALSE(again.getBool("first_run", true));
        EXPECT_TRUE(capture.matching({R"("kind": "log")"}).empty());
    }
}

// A child records completions in a loop and reports each one through a pipe once it is written;
// it is killed in the middle of its work. The store must then open cleanly, keep its settings and
// hold at least every completion reported, each with its day (both rows of a completion or
// neither).
TEST_F(ProgressStoreTest, AKillWhileWritingKeepsEveryEarlierCompletion) {
    {
        engine::Store store(file());
        store.setBool("first_run", false);
        store.flush();
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        engine::Store store(file());
        ProgressStore progress(store, clock());
        for (int completed = 1;; ++completed) {
            progress.recordGlyph(GlyphSet::capital, completed % 26 + 1, 1);
            progress.waitUntilWritten();
            if (write(report[1], &completed, sizeof completed) != sizeof completed) _exit(1);
        }
    }
    close(report[1]);
    int lastReported = 0;
    for (int completed = 0;
         lastReported < 60 && read(report[0], &completed, sizeof completed) == sizeof completed;)
        lastReported = completed;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastReported, 60);

    TraceCapture capture;
    engine::Store store(file());
    const ProgressStore progress(store, clock());
    EXPECT_FALSE(store.getBool("first_run", true));
    std::int64_t completions = 0;
    std::int64_t lifts = 0;
    for (int glyph = 1; glyph <= 26; ++glyph) {
        completions += progress.state().glyph(GlyphSet::capital, glyph).completions;
        lifts += progress.state().glyph(GlyphSet::capital, glyph).unsteadyLifts;
    }
    EXPECT_GE(completions, lastReported);
    EXPECT_EQ(lifts, completions);
    EXPECT_EQ(progress.state().glyphsOn(game::localDayOf(now)), completions);
    EXPECT_TRUE(capture.matching({"damaged"}).empty());
}

// A full disk loses nothing: the completions count for the run and are written with the next one
// that can be.
TEST_F(ProgressStoreTest, AFailedWriteIsKeptAndWrittenWithTheNext) {
    RefusingVfs vfs;
    TraceCapture capture;
    engine::Store store(file());
    ProgressStore progress(store, clock());
    vfs.refuse(RefusingVfs::Refusal::DiskFull);
    progress.recordGlyph(GlyphSet::small, 1, 0);
    progress.recordBoard(BoardKind::matchingNumbers);
    progress.waitUntilWritten();
    EXPECT_EQ(capture.matching({R"("kind": "log")", "progress: cannot save"}).size(), 2u);
    EXPECT_EQ(progress.state().glyph(GlyphSet::small, 1).completions, 1);
    EXPECT_EQ(rows(), "");

    vfs.refuse(RefusingVfs::Refusal::None);
    progress.recordGlyph(GlyphSet::small, 1, 0);
    progress.waitUntilWritten();
    EXPECT_EQ(query(file(), "SELECT item, count FROM progress ORDER BY item"),
              "day 2026-12-24|2\nmatching numbers|1\nsmall a|2\n");
}

TEST_F(ProgressStoreTest, ClearingForgetsEveryCompletionInTheFileToo) {
    engine::Store store(file());
    store.setBool("SeqHint", true);
    store.flush();
    ProgressStore progress(store, clock());
    progress.recordGlyph(GlyphSet::number, 3, 0);
    progress.recordBoard(BoardKind::sequenceLetters);
    progress.clear();
    EXPECT_TRUE(progress.state().isEmpty());
    progress.waitUntilWritten();
    EXPECT_EQ(rows(), "");
    EXPECT_TRUE(ProgressStore(store, clock()).state().isEmpty());
    EXPECT_TRUE(store.getBool("SeqHint", false));
}

// The frame of the last dot does not wait for the disk: with the file held by another writer the
// completion counts at once, and is written once the file is free.
TEST_F(ProgressStoreTest, ACompletionCountsAtOnceAndIsWrittenWhenTheFileIsFree) {
    engine::Store store(file());
    ProgressStore progress(store, clock());
    engine::Database other;
    ASSERT_EQ(other.open(file().string(), SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));

    progress.recordGlyph(GlyphSet::number, 2, 0);
    EXPECT_EQ(progress.state().glyph(GlyphSet::number, 2).completions, 1);
    EXPECT_EQ(query(file(), "SELECT count(*) FROM progress WHERE item = 'number 2'"), "0\n");

    ASSERT_TRUE(other.execute("COMMIT"));
    progress.waitUntilWritten();
    EXPECT_EQ(query(file(), "SELECT count FROM progress WHERE item = 'number 2'"), "1\n");
}

// Rows the game did not write (another name, a value of the wrong type) are passed over, with one
// log line; the rest is read.
TEST_F(ProgressStoreTest, RowsOfNoKnownItemAreSkipped) {
    {
        engine::Store store(file());
        ProgressStore(store, clock()).recordGlyph(GlyphSet::capital, 2, 0);
    }
    runSql(file(),
           "INSERT INTO progress VALUES ('capital AA', 3, 0, 0, 0), ('day 2026-02-30', 1, 0, 0, 0),"
           " ('number 21', 1, 0, 0, 0), ('small b', 'many', 0, 0, 0)");
    TraceCapture capture;
    engine::Store store(file());
    const ProgressStore progress(store, clock());
    EXPECT_EQ(progress.state().glyph(GlyphSet::capital, 2).completions, 1);
    EXPECT_EQ(progress.state().glyph(GlyphSet::small, 2).completions, 0);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "progress: 3 rows name nothing"}).size(), 1u);
}

// Where the store keeps no file the progress counts for the run and nothing is written.
TEST_F(ProgressStoreTest, AStoreWithoutAFileKeepsProgressForTheRun) {
    const std::unique_ptr<engine::Store> store = engine::Store::inMemory();
    ProgressStore progress(*store, clock());
    progress.recordGlyph(GlyphSet::capital, 26, 0);
    EXPECT_EQ(progress.state().glyph(GlyphSet::capital, 26).completions, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace game
