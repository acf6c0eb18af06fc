#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class StoreConnection;

// The persistent key-value store: a handful of bool and int settings in one SQLite file.
//
// Every value is kept as an integer, so a bool reads back as false exactly when the integer is 0;
// a value of another type (text, NULL, a blob) reads as absent, with one log line. Values set
// are kept in memory until flush() writes them all in one transaction with full synchronous
// mode: once a flush has written them, they survive the process being killed at any moment. A
// write that fails (a full disk, a read-only file) leaves the file as it was, keeps the values
// for the rest of the run and writes them again at the next flush; the log and the trace say so.
//
// The settings are one table of the file; other tables of ours may lie beside it (the game keeps
// the child's progress there, through a connection of its own) and are left alone here.
//
// The store never destroys a file it did not make or cannot read. A path that is not a regular
// file (or a link to one) is refused before SQLite sees it; a file that is no store of ours, or a
// store of a layout this program does not know, is left byte for byte as it is (what can be read
// of its settings is used). A store of ours in an older layout is migrated in place; one that is
// damaged is moved aside (to `<file>.damaged`, keeping the newest) and a new one made. Whenever
// the file cannot be used the settings last for this run only, with one log line.
class Store {
  public:
    explicit Store(std::filesystem::path file);
    // A store without a file: the settings last for this run only.
    static std::unique_ptr<Store> inMemory();
    // Writes what was not written yet.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool getBool(std::string_view key, bool defaultValue);
    int getInt(std::string_view key, int defaultValue);
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    // Writes every value set since the last successful write.
    void flush();

    const std::filesystem::path& file() const { return storeFile; }
    // Whether the store reads and writes its file (false: the settings last for this run only).
    bool usesFile() const { return connection != nullptr; }
    // Where a damaged store of ours is moved: beside it, under its name with ".damaged".
    static std::filesystem::path damagedFile(const std::filesystem::path& file);

    // A number no other store of this run has: a store opened later may take this one's address.
    std::uint64_t serial() const { return serialNumber; }

    // $XDG_DATA_HOME/quillory/store.db, or ~/.local/share/quillory/store.db.
    static std::filesystem::path defaultFile();

  private:
    Store();
    void openFile();
    std::optional<std::int64_t> read(std::string_view key);
    void set(std::string_view key, std::int64_t value);
    // Writes the unsaved values; the reason when that failed.
    std::optional<std::string> save();

    std::uint64_t serialNumber;
    std::filesystem::path storeFile;
    std::unique_ptr<StoreConnection> connection;  // null: the settings last for this run only
    // Values set and not yet written (without a file: every value of the run).
    std::map<std::string, std::int64_t, std::less<>> unsaved;
    // Keys whose value of the wrong type was logged already: one line for each.
    std::set<std::string, std::less<>> refusedKeys;
};

// The engine's store. Opened on first use at `Store::defaultFile()` unless openSharedStore() came first.
Store& sharedStore();
// Closes the shared store (writing it) and opens `file` in its place.
void openSharedStore(std::filesystem::path file);
// The same with a store that keeps its settings for this run only (as after an uninstall).
void openSharedStoreInMemory();

}  // namespace engine
