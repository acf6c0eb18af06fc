/*
 * Keeps the progress in memory and mirrors it into an SQLite table. Recording first changes the
 * counts in memory on the caller's thread, then posts the same events to a serial worker, which
 * adds them to a queue and writes the whole queue in one transaction. The table is read before the
 * worker exists. From then on the database, the queue and the clear flag are touched only in the
 * worker's tasks, so they need no lock. Without a worker the counts live in memory alone.
 */
#include "app/progress_store.h"

#include <chrono>
#include <string>
#include <utility>

#include "engine/trace/log.h"

namespace game {

namespace {

// The primary key on item is what the ON CONFLICT clause of kCount relies on to find an existing
// row.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS progress (item TEXT PRIMARY KEY NOT NULL, count INTEGER NOT NULL,"
    " first_time INTEGER NOT NULL, last_time INTEGER NOT NULL, unsteady_lifts INTEGER NOT NULL) WITHOUT "
    "ROWID";
// Only rows of whole numbers are read: anything else in the table was not written by the game.
constexpr const char* kSelect =
    "SELECT item, count, first_time, last_time, unsteady_lifts FROM progress WHERE typeof(item) = 'text'"
    " AND typeof(count) = 'integer' AND typeof(first_time) = 'integer' AND typeof(last_time) = 'integer'"
    " AND typeof(unsteady_lifts) = 'integer'";
// Bare column names mean the stored row, excluded the one being inserted. min and max keep the
// range right when the device's clock is set back: a row with count 3, first 100 and last 200 that
// meets time 50 becomes count 4, first 50, last 200.
constexpr const char* kCount =
    "INSERT INTO progress (item, count, first_time, last_time, unsteady_lifts) VALUES (?1, 1, ?2, ?2, ?3)"
    " ON CONFLICT (item) DO UPDATE SET count = count + 1, first_time = min(first_time, excluded.first_time),"
    " last_time = max(last_time, excluded.last_time), unsteady_lifts = unsteady_lifts + "
    "excluded.unsteady_lifts";
constexpr const char* kClear = "DELETE FROM progress";

constexpr const char* kThisRunOnly = "progress lasts for this run only";

std::int64_t systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ProgressStore::ProgressStore(const engine::Store& store, Clock timeSource)
    : storeSerialNumber(store.serial()), clock(std::move(timeSource)) {
    if (store.usesFile()) open(store.file());
}

ProgressStore::~ProgressStore() = default;

void ProgressStore::open(const std::filesystem::path& file) {
    std::string problem;
    // The table is made only if the file could be opened; whichever step fails leaves its reason
    // in problem.
    if (!engine::openForDurableWrites(database, file, problem) ||
        !engine::runTransaction(
            database, [this](std::string& failure) { return database.execute(kCreate, &failure); },
            problem)) {
        engine::logText("progress: cannot use " + file.string() + " (" + problem + "); " + kThisRunOnly);
        return;
    }
    // The worker is made only after the read has ended, so the two never use the database at once.
    if (load()) writer = std::make_unique<engine::SerialWorker>();
}

bool ProgressStore::load() {
    engine::Statement select;
    if (const int code = select.prepare(database, kSelect); code != SQLITE_OK) {
        engine::logText("progress: cannot read it (" + database.describe(code) + "); " + kThisRunOnly);
        return false;
    }
    int unknown = 0;
    int code = SQLITE_ROW;
    // The loop ends on SQLITE_DONE after the last row or on an error code; code outlives it to
    // tell the two apart.
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* item = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const GlyphProgress row{sqlite3_column_int64(select.get(), 1), sqlite3_column_int64(select.get(), 2),
                                sqlite3_column_int64(select.get(), 3), sqlite3_column_int64(select.get(), 4)};
        // The null test must come first, as a std::string cannot be made from a null pointer. An
        // unknown row is skipped and counted, not deleted.
        if (!item || !progress.load(item, row)) ++unknown;
    }
    // What was read counts; nothing is written over a table that cannot be read whole.
    const bool readWhole = code == SQLITE_DONE;
    if (!readWhole)
        engine::logText("progress: cannot read it all (" + database.describe(code) + "); " + kThisRunOnly);
    if (unknown > 0)
        engine::logText("progress: " + std::to_string(unknown) + " rows name nothing the game counts");
    return readWhole;
}

void ProgressStore::recordGlyph(tracing::GlyphSet set, int glyph, int unsteadyLifts) {
    // The clock is read once, so the glyph's row and the day's row agree even when midnight passes
    // between them. The lifts go to the glyph alone; the day gets 0.
    const std::int64_t now = clock();
    record({{glyphItem(set, glyph), now, unsteadyLifts}, {dayItem(localDayOf(now)), now, 0}});
}

void ProgressStore::recordBoard(BoardKind kind) {
    record({{boardItem(kind), clock(), 0}});
}

void ProgressStore::record(std::vector<ProgressEvent> events) {
    // The predicate does the counting: apply changes the memory, and an event it refuses is
    // dropped here, so no row is written for it.
    std::erase_if(events, [this](const ProgressEvent& event) { return !progress.apply(event); });
    if (!writer || events.empty()) return;
    // The task owns its events, and mutable lets it move them on into the queue. All of them are
    // queued before the write, so a glyph and its day are stored together or not at all.
    writer->post([this, counted = std::move(events)]() mutable {
        for (ProgressEvent& event : counted) pending.push_back(std::move(event));
        write();
    });
}

void ProgressStore::clear() {
    progress = {};
    if (!writer) return;
    writer->post([this] {
        // Events still queued are older than the clear, so they go. The flag stays up until a
        // write succeeds, so a failed clear is tried again with the next write.
        pending.clear();
        clearPending = true;
        write();
    });
}

void ProgressStore::waitUntilWritten() {
    if (writer) writer->waitUntilIdle();
}

void ProgressStore::write() {
    if (pending.empty() && !clearPending) return;
    std::string problem;
    const bool written = engine::runTransaction(
        database,
        [this](std::string& failure) {
            // The delete comes before the inserts because the queue holds only completions made
            // after the clear.
            if (clearPending && !database.execute(kClear, &failure)) return false;
            engine::Statement count;
            if (const int code = count.prepare(database, kCount); code != SQLITE_OK) {
                failure = database.describe(code);
                return false;
            }
            for (const ProgressEvent& event : pending) {
                const engine::StatementUse use(count.get());
                // Each call runs only if the one before returned SQLITE_OK, so code ends as the
                // first failure or as the result of the step. An insert that returns no rows
                // succeeds with SQLITE_DONE.
                int code = sqlite3_bind_text(count.get(), 1, event.item.c_str(), -1, SQLITE_TRANSIENT);
                if (code == SQLITE_OK) code = sqlite3_bind_int64(count.get(), 2, event.time);
                if (code == SQLITE_OK) code = sqlite3_bind_int64(count.get(), 3, event.unsteadyLifts);
                if (code == SQLITE_OK) code = sqlite3_step(count.get());
                if (code != SQLITE_DONE) {
                    failure = database.describe(code);
                    return false;
                }
            }
            return true;
        },
        problem);
    // The queue and the clear flag stay as they are. No timer retries them: the next record or
    // clear does.
    if (!written) {
        engine::logText("progress: cannot save " + std::to_string(pending.size()) + " completions (" +
                        problem + "); kept for this run and tried again at the next one");
        return;
    }
    pending.clear();
    clearPending = false;
}

namespace {

ProgressStore::Clock& clockSlot() {
    static ProgressStore::Clock clock;
    return clock;
}

std::unique_ptr<ProgressStore>& progressSlot() {
    static std::unique_ptr<ProgressStore> progress;
    return progress;
}

}  // namespace

ProgressStore& sharedProgress() {
    const engine::Store& store = engine::sharedStore();
    std::unique_ptr<ProgressStore>& progress = progressSlot();
    if (!progress || progress->storeSerial() != store.serial()) {
        // The old store goes first, finishing its writes; otherwise both would exist while the new
        // one is being built. References handed out earlier end here.
        progress.reset();
        // The clock slot is looked up at each call, so setProgressClock also reaches a store that
        // already exists.
        progress =
            std::make_unique<ProgressStore>(store, [] { return clockSlot() ? clockSlot()() : systemNow(); });
    }
    return *progress;
}

void waitUntilSharedProgressIsWritten() {
    // Looks at the slot directly, as sharedProgress() would make a store just to wait for it.
    if (const std::unique_ptr<ProgressStore>& progress = progressSlot()) progress->waitUntilWritten();
}

void setProgressClock(ProgressStore::Clock clock) {
    clockSlot() = std::move(clock);
}

}  // namespace game
