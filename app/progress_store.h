#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/progress.h"
#include "engine/store/sqlite_handles.h"
#include "engine/store/store.h"
#include "engine/tasks/serial_worker.h"

namespace game {

// The child's progress, kept in a table of its own in the file of the engine's store, beside the
// settings. The table is made the first time progress is used on a store that lacks it; nothing
// else in the file is touched. Every completion counts at once and is written at once on a worker
// thread of its own (a durable write waits for the disk for longer than a frame lasts), in one
// transaction with full synchronous mode, together with the day it counts for: a kill loses at
// most the completions still being written, and never one written before. A write that fails
// keeps its completions, and the next write tries them again with its own. Where the store keeps
// no file, the progress lasts for this run only.
class ProgressStore {
  public:
    // Unix seconds now.
    using Clock = std::function<std::int64_t()>;

    ProgressStore(const engine::Store& store, Clock timeSource);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    const Progress& state() const { return progress; }
    std::uint64_t storeSerial() const { return storeSerialNumber; }
    // Unix seconds now, by the clock the completions are stamped with.
    std::int64_t now() const { return clock(); }

    // A glyph traced to its last dot, with the lifts of a finger that took no dot on the way.
    void recordGlyph(tracing::GlyphSet set, int glyph, int unsteadyLifts);
    void recordBoard(BoardKind kind);
    // Forgets every completion, in the file too.
    void clear();
    // Returns once every completion recorded (and every clear) before has been written, or its
    // write has failed.
    void waitUntilWritten();

  private:
    void open(const std::filesystem::path& file);
    // Whether the table was read whole.
    bool load();
    void record(std::vector<ProgressEvent> events);
    // Writes what is not written yet; logs a failure. On the writer's thread.
    void write();

    std::uint64_t storeSerialNumber;
    Clock clock;
    Progress progress;
    engine::Database database;
    // Not written yet: a clear, then completions after it. The writer's alone, as is the database
    // once read.
    bool clearPending = false;
    std::vector<ProgressEvent> pending;
    // Null where nothing is written. Last: it finishes the writes handed to it before the rest goes.
    std::unique_ptr<engine::SerialWorker> writer;
};

// The progress of the engine's shared store, made again when that store is replaced.
ProgressStore& sharedProgress();
// Returns once the shared progress, if any, has written what was recorded before: a game sent to
// the background may be ended by the system without a word.
void waitUntilSharedProgressIsWritten();
// The clock the shared progress takes its times from: the system's, unless one is set (a fixed
// time for reproducible runs). An empty clock puts the system's back.
void setProgressClock(ProgressStore::Clock clock);

}  // namespace game
