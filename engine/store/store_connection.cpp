#include "engine/store/store_connection.h"

#include "engine/store/store_survey.h"

namespace engine {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT "
    "ROWID";
// The older table is rebuilt with its key as the primary key; a key it held twice keeps its last
// value, and a row without a key or a value (which reads as absent) has nothing to keep.
constexpr const char* kMigrate =
    "CREATE TABLE settings_keyed (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO settings_keyed (key, value) SELECT key, value FROM settings"
    " WHERE key IS NOT NULL AND value IS NOT NULL ORDER BY rowid"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value;"
    "DROP TABLE settings;"
    "ALTER TABLE settings_keyed RENAME TO settings";
// A value is never loaded unless it is a whole number: typeof() reads only its type, and the key
// is found by going through the few rows ("+key" keeps SQLite from seeking the primary key,
// which compares whole rows and would load a huge value of the wrong type into memory).
constexpr const char* kSelect =
    "SELECT typeof(value), CASE WHEN typeof(value) = 'integer' THEN value END FROM settings WHERE +key = ?1";
constexpr const char* kUpdate = "UPDATE settings SET value = ?2 WHERE +key = ?1";
constexpr const char* kInsert = "INSERT INTO settings (key, value) VALUES (?1, ?2)";

std::string mark() {
    return "PRAGMA application_id = " + std::to_string(kStoreApplicationId) +
           "; PRAGMA user_version = " + std::to_string(kStoreLayoutVersion);
}

bool bindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

}  // namespace

std::unique_ptr<StoreConnection> StoreConnection::open(const std::filesystem::path& file,
                                                       Preparation preparation, std::string& problem) {
    std::unique_ptr<StoreConnection> connection(new StoreConnection);
    Database& db = connection->db;
    if (!openForDurableWrites(db, file, problem)) return nullptr;
    if (!connection->prepare(preparation, problem)) return nullptr;
    int code = connection->select.prepare(db, kSelect);
    if (code == SQLITE_OK) code = connection->update.prepare(db, kUpdate);
    if (code == SQLITE_OK) code = connection->insert.prepare(db, kInsert);
    if (code != SQLITE_OK) {
        problem = db.describe(code);
        return nullptr;
    }
    return connection;
}

void StoreConnection::finishCutTransaction(const std::filesystem::path& file) {
    Database db;
    if (db.open(fileUri(file, {}), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI) != SQLITE_OK) return;
    sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMilliseconds);
    // The first read of a database whose journal is hot rolls the journal back.
    db.execute("SELECT count(*) FROM sqlite_schema");
}

bool StoreConnection::prepare(Preparation preparation, std::string& problem) {
    std::string script;
    switch (preparation) {
        case Preparation::Use:
            return true;
        case Preparation::Create:
            script = std::string(kCreate) + ";" + mark();
            break;
        case Preparation::Mark:
            script = mark();
            break;
        case Preparation::Migrate:
            script = std::string(kMigrate) + ";" + mark();
            break;
    }
    return runTransaction(
        db, [&](std::string& failure) { return db.execute(script.c_str(), &failure); }, problem);
}

StoreConnection::Value StoreConnection::get(std::string_view key) {
    Value value;
    sqlite3_stmt* statement = select.get();
    const StatementUse use(statement);
    if (!bindKey(statement, key)) {
        value.problem = db.describe(sqlite3_errcode(db.get()));
        return value;
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return value;
    if (code != SQLITE_ROW) {
        value.problem = db.describe(code);
        return value;
    }
    if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
        value.kind = Value::Kind::Number;
        value.number = sqlite3_column_int64(statement, 1);
        return value;
    }
    value.kind = Value::Kind::WrongType;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    value.type = type ? type : "unknown";
    return value;
}

bool StoreConnection::write(const std::map<std::string, std::int64_t, std::less<>>& values,
                            std::string& problem) {
    return runTransaction(
        db,
        [&](std::string& failure) {
            for (const auto& [key, number] : values) {
                int code = put(update.get(), key, number);
                if (code == SQLITE_DONE && sqlite3_changes(db.get()) == 0)
                    code = put(insert.get(), key, number);
                if (code != SQLITE_DONE) {
                    failure = db.describe(code);
                    return false;
                }
            }
            return true;
        },
        problem);
}

int StoreConnection::put(sqlite3_stmt* statement, std::string_view key, std::int64_t number) {
    const StatementUse use(statement);
    const int code = bindKey(statement, key) ? sqlite3_bind_int64(statement, 2, number) : SQLITE_ERROR;
    return code == SQLITE_OK ? sqlite3_step(statement) : code;
}

std::int64_t StoreConnection::countSettings() {
    Statement count;
    if (count.prepare(db, "SELECT count(*) FROM settings") != SQLITE_OK) return 0;
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : 0;
}

}  // namespace engine
