#include "engine/files/resource_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr std::string_view kResourceFolder = "res";

// True when `inner` lies at or below `outer`; both must be canonical.
bool liesWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto innerPart = inner.begin();
    for (auto outerPart = outer.begin(); outerPart != outer.end(); ++outerPart, ++innerPart) {
        if (outerPart->empty()) continue;  // the trailing "" of a path that ends in '/'
        if (innerPart == inner.end() || *innerPart != *outerPart) return false;
    }
    return true;
}

}  // namespace

void ResourceFiles::setResourceDirectory(std::filesystem::path directory) {
    resourceFolder = std::move(directory);
}

void ResourceFiles::addSearchPath(std::string_view folder) {
    if (std::find(searchFolders.begin(), searchFolders.end(), folder) == searchFolders.end())
        searchFolders.emplace_back(folder);
}

void ResourceFiles::clearSearchPath() {
    searchFolders.clear();
}

std::filesystem::path ResourceFiles::folderPath(const std::string& folder) const {
    const std::string_view name = folder;
    if (name == kResourceFolder) return resourceFolder;
    if (name.starts_with(kResourceFolder) && name[kResourceFolder.size()] == '/') {
        return resourceFolder / name.substr(kResourceFolder.size() + 1);
    }
    return folder;
}

bool ResourceFiles::isAcceptableName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        name.remove_prefix(slash + 1);
    }
    return true;
}

std::optional<std::filesystem::path> ResourceFiles::find(std::string_view name) const {
    if (!isAcceptableName(name)) return std::nullopt;
    for (const std::string& folder : searchFolders) {
        std::error_code error;
        const std::filesystem::path root = std::filesystem::canonical(folderPath(folder), error);
        if (error) continue;
        const std::filesystem::path candidate = root / std::filesystem::path(name);
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        // A symbolic link inside a folder must not lead outside it either.
        const std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
        if (error || !liesWithin(resolved, root)) continue;
        return resolved;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceFiles::read(std::string_view name, std::size_t maxBytes) const {
    return load(name, maxBytes).bytes;
}

ResourceRead ResourceFiles::load(std::string_view name, std::size_t maxBytes) const {
    ResourceRead result;
    const auto path = find(name);
    if (!path) return result;
    result.found = true;
    const auto tooLarge = [&](std::uintmax_t bytes) {
        result.problem = overLimitText(bytes, maxBytes);
        return result;
    };
    // A file over the limit is refused before a byte of it is read.
    std::error_code error;
    if (const std::uintmax_t size = std::filesystem::file_size(*path, error); !error && size > maxBytes)
        return tooLarge(size);
    std::ifstream stream(*path, std::ios::binary);
    if (!stream) {
        result.problem = "cannot be opened";
        return result;
    }
    std::string bytes;
    char buffer[64 * 1024];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        // The file grew while it was read.
        if (bytes.size() + static_cast<std::size_t>(stream.gcount()) > maxBytes)
            return tooLarge(bytes.size());
        bytes.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        result.problem = "cannot be read";
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

std::string overLimitText(std::uintmax_t bytes, std::uintmax_t limit) {
    std::string size = sizeText(bytes), most = sizeText(limit);
    if (size == most) {
        size = std::to_string(bytes) + " bytes";
        most = std::to_string(limit) + " bytes";
    }
    return "is " + size + ", over the limit of " + most;
}

std::string sizeText(std::uintmax_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    const char* unit = "KB";
    double amount = static_cast<double>(bytes) / 1024.0;
    if (amount >= 1024.0) {
        unit = "MB";
        amount /= 1024.0;
    }
    if (amount >= 1024.0) {
        unit = "GB";
        amount /= 1024.0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", amount, unit);
    return text;
}

ResourceFiles& resourceFiles() {
    static ResourceFiles& files = []() -> ResourceFiles& {
        static ResourceFiles instance;
        // From now on every loader of the engine looks names up in this search path.
        setResourceResolver([](const std::string& name) -> std::optional<std::string> {
            const auto path = instance.find(name);
            if (!path) return std::nullopt;
            return path->string();
        });
        return instance;
    }();
    return files;
}

}  // namespace engine
