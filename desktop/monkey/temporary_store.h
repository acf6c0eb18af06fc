#pragma once

#include <filesystem>
#include <vector>

namespace desktop {

// The store a monkey run plays on when none is named: quillory-monkey-PID.db in the temporary
// folder, removed at the run's end.
std::filesystem::path temporaryStoreOf(int processId, const std::filesystem::path& folder);

// Removes the temporary stores (and their journals) that runs killed before their end left in the
// folder: those whose process is gone. Returns what it removed.
std::vector<std::filesystem::path> removeLeftTemporaryStores(const std::filesystem::path& folder);

}  // namespace desktop
