#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A resource file read whole, or why it was not.
struct ResourceRead {
    std::optional<std::string> bytes;
    bool found = false;   // the name leads to a file
    std::string problem;  // when found but not read: "is 95.0 MB, over the limit of 1.0 MB", ...
};

// A size for people: "512 bytes", "12.0 KB", "95.0 MB".
std::string sizeText(std::uintmax_t bytes);
// "is 95.0 MB, over the limit of 1.0 MB"; in bytes where the rounded sizes would read the same.
std::string overLimitText(std::uintmax_t bytes, std::uintmax_t limit);

// The resource search path: the folders where pictures, sounds, fonts and particle files are
// looked up by name. Names come from game code and content files, so a name is only ever taken
// as a path below one of the folders: anything that could reach outside them is refused.
class ResourceFiles {
  public:
    // The folder that the search-path entry "res" (and "res/...") stands for. Defaults to "res"
    // in the working directory.
    void setResourceDirectory(std::filesystem::path directory);
    const std::filesystem::path& resourceDirectory() const { return resourceFolder; }

    // Appends a folder to the search path ("res", "res/fonts"); folders added first are searched
    // first. A folder already in the path keeps its place.
    void addSearchPath(std::string_view folder);
    const std::vector<std::string>& searchPath() const { return searchFolders; }
    void clearSearchPath();

    // The full path of the first regular file called `name` in the search path, or nothing when
    // there is none or the name is refused.
    std::optional<std::filesystem::path> find(std::string_view name) const;

    // The whole file, or nothing when it cannot be found or read or is larger than `maxBytes`.
    std::optional<std::string> read(std::string_view name, std::size_t maxBytes = kDefaultMaxBytes) const;
    // The same, saying why not.
    ResourceRead load(std::string_view name, std::size_t maxBytes = kDefaultMaxBytes) const;

    // A name is acceptable when it is non-empty, relative, free of NUL and backslash, and has no
    // "." or ".." component that could walk out of a folder.
    static bool isAcceptableName(std::string_view name);

    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

  private:
    std::filesystem::path folderPath(const std::string& folder) const;

    std::filesystem::path resourceFolder = "res";
    std::vector<std::string> searchFolders;
};

// The engine's one search path. The first call makes it the resolver that every loader of the
// engine asks (pictures, sounds, fonts, particle files).
ResourceFiles& resourceFiles();

}  // namespace engine
