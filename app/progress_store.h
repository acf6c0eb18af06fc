#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/progress.h"
#include "engine/store/sqlite_handles.h"
#include "engine/store/store.h"

namespace game {

// The child's progress, kept in a table of its own in the file of the engine's store, beside the
// settings. The table is made the first time progress is used on a store that lacks it; nothing
// else in the file is touched. Every completion is written at once, in one transaction with full
// synchronous mode, together with the day it counts for: a kill loses at most the completion
// being written, and never one written before. A write that fails keeps its completions in
// memory, and the next write tries them again with its own. Where the store keeps no file, the
// progress lasts for this run only.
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

  private:
    void open(const std::filesystem::path& file);
    void load();
    void record(std::vector<ProgressEvent> events);
    // Writes what is not written yet; logs a failure.
    void write();

    std::uint64_t storeSerialNumber;
    Clock clock;
    Progress progress;
    engine::Database database;
    bool usesFile = false;
    // Not written yet: a clear, then completions after it.
    bool clearPending = false;
    std::vector<ProgressEvent> pending;
};

// The progress of the engine's shared store, made again when that store is replaced.
ProgressStore& sharedProgress();
// The clock the shared progress takes its times from: the system's, unless one is set (a fixed
// time for reproducible runs). An empty clock puts the system's back.
void setProgressClock(ProgressStore::Clock clock);

}  // namespace game
