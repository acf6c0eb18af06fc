#include "engine/store/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

// How long a write waits for another process that holds the file (a second copy of the game).
constexpr int kBusyTimeoutMilliseconds = 1000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT "
    "ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";

// Why a file could not be opened as a store: either it holds something that is no store of
// ours (and may be replaced), or the file system refuses it (and must be left alone).
enum class OpenFailure { NotAStore, Unusable };

struct OpenProblem {
    OpenFailure kind;
    std::string reason;
};

class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    int prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Restores a statement for its next use whatever path the caller leaves by.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

  private:
    sqlite3_stmt* statement_;
};

std::string describe(sqlite3* db, int code) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

bool meansNotAStore(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void removeDatabaseFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

void traceStore(std::string_view op, std::string_view key, TraceValue value) {
    trace("store", {{"op", op}, {"key", key}, {"value", std::move(value)}});
}

}  // namespace

class Store::Connection {
  public:
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // The statements are finalised after this body; close_v2 lets the database go once they are.
    ~Connection() { sqlite3_close_v2(db_); }

    static std::unique_ptr<Connection> open(const std::string& file, std::optional<OpenProblem>& problem) {
        std::unique_ptr<Connection> connection(new Connection);
        problem = connection->start(file);
        if (problem) return nullptr;
        return connection;
    }

    // The integer stored under key; nothing when there is none or it cannot be read.
    std::optional<std::int64_t> get(std::string_view key) {
        StatementUse use(select_.get());
        if (!bindKey(select_.get(), key)) return std::nullopt;
        const int code = sqlite3_step(select_.get());
        if (code == SQLITE_ROW) return sqlite3_column_int64(select_.get(), 0);
        if (code != SQLITE_DONE)
            logText("store: cannot read '" + std::string(key) + "': " + describe(db_, code));
        return std::nullopt;
    }

    void set(std::string_view key, std::int64_t value) {
        // Writes between two flushes share one transaction, so a flush costs one durable commit.
        if (!inTransaction_) inTransaction_ = execute("BEGIN IMMEDIATE");
        StatementUse use(upsert_.get());
        if (!bindKey(upsert_.get(), key) || sqlite3_bind_int64(upsert_.get(), 2, value) != SQLITE_OK) return;
        const int code = sqlite3_step(upsert_.get());
        if (code != SQLITE_DONE)
            logText("store: cannot write '" + std::string(key) + "': " + describe(db_, code));
    }

    void commit() {
        if (!inTransaction_) return;
        // A commit that fails (the file is busy) keeps the transaction open for the next flush.
        if (execute("COMMIT")) inTransaction_ = false;
    }

  private:
    Connection() = default;

    std::optional<OpenProblem> start(const std::string& file) {
        int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return OpenProblem{OpenFailure::Unusable, describe(db_, code)};
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);

        // A rollback journal and full synchronous mode: a commit is on disk when it returns, and
        // a commit cut short by a kill is rolled back from the journal at the next open.
        for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"}) {
            code = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return problemFor(code);
        }
        if (auto problem = checkIntegrity()) return problem;
        code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = select_.prepare(db_, kSelect);
        if (code == SQLITE_OK) code = upsert_.prepare(db_, kUpsert);
        if (code != SQLITE_OK) {
            // A readable database whose "settings" table is not ours is no store either.
            return OpenProblem{(code & 0xFF) == SQLITE_ERROR || meansNotAStore(code) ? OpenFailure::NotAStore
                                                                                     : OpenFailure::Unusable,
                               describe(db_, code)};
        }
        return std::nullopt;
    }

    std::optional<OpenProblem> checkIntegrity() {
        Statement check;
        int code = check.prepare(db_, "PRAGMA quick_check");
        if (code != SQLITE_OK) return problemFor(code);
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return problemFor(code);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            return OpenProblem{OpenFailure::NotAStore, "integrity check failed"};
        }
        return std::nullopt;
    }

    OpenProblem problemFor(int code) const {
        return {meansNotAStore(code) ? OpenFailure::NotAStore : OpenFailure::Unusable, describe(db_, code)};
    }

    bool bindKey(sqlite3_stmt* statement, std::string_view key) {
        const int code =
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (code == SQLITE_OK) return true;
        logText("store: cannot use key '" + std::string(key) + "': " + describe(db_, code));
        return false;
    }

    bool execute(const char* sql) {
        const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return true;
        logText(std::string("store: ") + sql + " failed: " + describe(db_, code));
        return false;
    }

    sqlite3* db_ = nullptr;
    Statement select_;
    Statement upsert_;
    bool inTransaction_ = false;
};

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);

    std::optional<OpenProblem> problem;
    connection_ = Connection::open(file_.string(), problem);
    if (!connection_ && problem->kind == OpenFailure::NotAStore) {
        logText("store: " + file_.string() + " is damaged (" + problem->reason + "); starting a new one");
        removeDatabaseFiles(file_);
        connection_ = Connection::open(file_.string(), problem);
    }
    if (!connection_) {
        logText("store: cannot use " + file_.string() + " (" + problem->reason +
                "); settings last for this run only");
        connection_ = Connection::open(":memory:", problem);
    }
}

Store::~Store() {
    connection_->commit();
}

bool Store::getBool(std::string_view key, bool defaultValue) {
    const std::optional<std::int64_t> stored = connection_->get(key);
    const bool value = stored ? *stored != 0 : defaultValue;
    traceStore("get", key, value);
    return value;
}

int Store::getInt(std::string_view key, int defaultValue) {
    const std::optional<std::int64_t> stored = connection_->get(key);
    // Only this program writes the file, but a value beyond int from elsewhere must not wrap.
    const int value = !stored                                     ? defaultValue
                      : *stored > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                      : *stored < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                  : static_cast<int>(*stored);
    traceStore("get", key, value);
    return value;
}

void Store::setBool(std::string_view key, bool value) {
    connection_->set(key, value ? 1 : 0);
    traceStore("set", key, value);
}

void Store::setInt(std::string_view key, int value) {
    connection_->set(key, value);
    traceStore("set", key, value);
}

void Store::flush() {
    connection_->commit();
    trace("store", {{"op", "flush"}});
}

std::filesystem::path Store::defaultFile() {
    constexpr const char* kFileName = "store.db";
    // The base directory rules: a relative XDG_DATA_HOME is to be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "quillory" / kFileName;
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "quillory" / kFileName;
    }
    return std::filesystem::path("quillory") / kFileName;
}

namespace {

std::unique_ptr<Store>& sharedStoreSlot() {
    static std::unique_ptr<Store> store;
    return store;
}

}  // namespace

Store& sharedStore() {
    auto& store = sharedStoreSlot();
    if (!store) store = std::make_unique<Store>(Store::defaultFile());
    return *store;
}

void openSharedStore(std::filesystem::path file) {
    auto& store = sharedStoreSlot();
    store.reset();
    store = std::make_unique<Store>(std::move(file));
}

}  // namespace engine
