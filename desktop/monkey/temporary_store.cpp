#include "desktop/monkey/temporary_store.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace desktop {
namespace {

constexpr std::string_view kPrefix = "quillory-monkey-";
constexpr std::string_view kSuffix = ".db";
constexpr std::string_view kJournal = "-journal";

// The process id in a temporary store's file name (its journal's too); 0 for other files.
int processOf(std::string_view name) {
    if (name.ends_with(kJournal)) name.remove_suffix(kJournal.size());
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc{} && end == name.data() + name.size() && id > 0 ? id : 0;
}

// Gone, as opposed to running or belonging to someone else (whose files are not ours to remove).
bool hasEnded(int processId) {
    return ::kill(processId, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::filesystem::path temporaryStoreOf(int processId, const std::filesystem::path& folder) {
    return folder / (std::string(kPrefix) + std::to_string(processId) + std::string(kSuffix));
}

std::vector<std::filesystem::path> removeLeftTemporaryStores(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const int processId = processOf(entry.path().filename().string());
        if (processId == 0 || !hasEnded(processId)) continue;
        if (std::filesystem::remove(entry.path(), error)) removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace desktop
