#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// The persistent key-value store: a handful of bool and int settings in one SQLite file.
//
// Every value is kept as an integer, so a bool reads back as false exactly when the integer is 0.
// Writes gather in one transaction that flush() commits with full synchronous mode: once flush()
// has returned, the values survive the process being killed at any moment. A file that is not a
// sound database is replaced by a fresh one (with one log line), and play goes on with the defaults.
class Store {
  public:
    // Opens (or creates) the store in `file`, creating its folder. Never fails: if the file
    // cannot be used at all, the store lives in memory for this run.
    explicit Store(std::filesystem::path file);
    // Commits what was not flushed yet.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool getBool(std::string_view key, bool defaultValue);
    int getInt(std::string_view key, int defaultValue);
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    // Makes every earlier set durable.
    void flush();

    const std::filesystem::path& file() const { return file_; }

    // $XDG_DATA_HOME/quillory/store.db, or ~/.local/share/quillory/store.db.
    static std::filesystem::path defaultFile();

  private:
    class Connection;

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
};

// The engine's store. Opened on first use at `Store::defaultFile()` unless openSharedStore() came first.
Store& sharedStore();
// Closes the shared store (committing it) and opens `file` in its place.
void openSharedStore(std::filesystem::path file);

}  // namespace engine
