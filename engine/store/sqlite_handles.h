#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// How long a connection to a store waits for another process that holds the file (a second copy
// of the game).
inline constexpr int kStoreBusyTimeoutMilliseconds = 1000;

// One SQLite connection, closed with it (after its statements are finalised: close_v2 waits
// for them).
class Database {
  public:
    Database() = default;
    ~Database() { sqlite3_close_v2(db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens file with SQLite's open flags; the code SQLite gives.
    int open(const std::string& file, int flags);
    sqlite3* get() const { return db; }

    // Runs SQL without results; false (and the reason in `problem`) when it fails.
    bool execute(const char* sql, std::string* problem = nullptr) const;
    // SQLite's words for the last failure on this connection, or for code without one.
    std::string describe(int code) const;
    // Whether a transaction is open: SQLite may end one by itself when a statement fails
    // (a full disk, an I/O error), so this is asked, not remembered.
    bool inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }

  private:
    sqlite3* db = nullptr;
};

// Opens the file read-write (made when it is missing) for writes that survive a kill: a rollback
// journal and full synchronous mode, so that a commit is on disk when it returns and a commit cut
// short is rolled back from the journal at the next open. False (and the reason) when it fails.
bool openForDurableWrites(Database& db, const std::filesystem::path& file, std::string& problem);

// Runs `body` in one transaction (taking the write lock at once) and commits it. When the body or
// the commit fails, whatever is left of the transaction is rolled back, so that the file stays as
// it was; false then, with the reason in `problem` (which the body sets when it fails).
bool runTransaction(const Database& db, const std::function<bool(std::string& problem)>& body,
                    std::string& problem);

// An SQLite file URI of the path with the query ("mode=ro"): a path given from outside is escaped,
// so it names a file and nothing else.
std::string fileUri(const std::filesystem::path& file, std::string_view query);

class Statement {
  public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepare(const Database& db, const char* sql) {
        return sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr);
    }
    sqlite3_stmt* get() const { return statement; }

  private:
    sqlite3_stmt* statement = nullptr;
};

// Resets a statement for its next use whatever path the caller leaves by.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement;
};

}  // namespace engine
