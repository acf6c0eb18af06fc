#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Written into the header of every store this program makes, so that a store of ours is told
// from any other database even when it is damaged: the application id ("Qlry") and the layout
// of its settings table as the user version.
inline constexpr std::uint32_t kStoreApplicationId = 0x516C7279;
inline constexpr int kStoreLayoutVersion = 1;

// What a store path holds, found without changing a byte of it (SQLite opens it read-only, and
// only once the file is known to be a regular file that holds an SQLite database).
struct StoreSurvey {
    enum class Verdict {
        Absent,      // nothing there yet (or a database holding nothing): a new store is made in it
        Current,     // a store of ours in the layout this program writes
        Unmarked,    // the same layout without the mark in the header (made before it was written)
        Older,       // a store of ours in an older layout: migrated in place
        Unfinished,  // a store of ours whose last transaction was cut short: SQLite rolls it back
        Damaged,     // a store of ours that cannot be read: moved aside
        Foreign,     // no store of ours, or of a layout this program does not know: left alone
        Refused,     // not a regular file (or a link to one): SQLite never sees it
        Unusable,    // cannot be read now (no permission, busy, a folder in the way)
    };
    Verdict verdict = Verdict::Absent;
    std::string reason;  // for the log line
    // The settings that could be read (whole numbers under text keys): a run that cannot use the
    // file starts from these.
    std::vector<std::pair<std::string, std::int64_t>> readable;
};

StoreSurvey surveyStoreFile(const std::filesystem::path& file);

}  // namespace engine
