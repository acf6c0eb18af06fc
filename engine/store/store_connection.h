#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/sqlite_handles.h"

namespace engine {

// The store file held open for reads and writes: a table of whole numbers under text keys.
class StoreConnection {
  public:
    // What opening does to the file before it is used, each in one transaction.
    enum class Preparation {
        Use,      // nothing: it is a store of ours in the current layout
        Create,   // makes the settings table and writes the mark (a new store)
        Mark,     // writes the mark into the header of a store made before marks were written
        Migrate,  // rebuilds an older settings table without a primary key, keeping every key
    };

    // Null (and the reason in `problem`) when the file cannot be opened or prepared.
    static std::unique_ptr<StoreConnection> open(const std::filesystem::path& file, Preparation preparation,
                                                 std::string& problem);
    // Opens the file read-write and closes it again: a transaction cut short is rolled back.
    static void finishCutTransaction(const std::filesystem::path& file);

    struct Value {
        enum class Kind { Absent, Number, WrongType };
        Kind kind = Kind::Absent;
        std::int64_t number = 0;
        std::string type;     // SQLite's name of the type of a value that is no whole number
        std::string problem;  // why the file could not be read (Absent)
    };
    Value get(std::string_view key);
    // Writes every value in one transaction; false (and the reason) when it failed, the file
    // then as it was before.
    bool write(const std::map<std::string, std::int64_t, std::less<>>& values, std::string& problem);
    // How many settings a migration kept (for its log line).
    std::int64_t countSettings();

  private:
    StoreConnection() = default;
    bool prepare(Preparation preparation, std::string& problem);
    // Runs the update or the insert for one value; SQLite's code.
    int put(sqlite3_stmt* statement, std::string_view key, std::int64_t number);

    Database db;
    Statement select;
    Statement update;
    Statement insert;
};

}  // namespace engine
