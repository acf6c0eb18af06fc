#include "engine/store/sqlite_handles.h"

#include <cctype>

namespace engine {

int Database::open(const std::string& file, int flags) {
    sqlite3_close_v2(db);
    db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (db) sqlite3_extended_result_codes(db, 1);
    return code;
}

bool Database::execute(const char* sql, std::string* problem) const {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    if (problem) *problem = describe(code);
    return false;
}

std::string Database::describe(int code) const {
    return db && sqlite3_errcode(db) == code ? std::string(sqlite3_errmsg(db))
                                             : std::string(sqlite3_errstr(code));
}

bool openForDurableWrites(Database& db, const std::filesystem::path& file, std::string& problem) {
    // Through an escaped URI: SQLite may be built to read a path that starts with "file:" as a
    // URI, and a path from outside must name a file and nothing else.
    const int code = db.open(fileUri(file, {}), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    if (code != SQLITE_OK) {
        problem = db.describe(code);
        return false;
    }
    sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMilliseconds);
    return db.execute("PRAGMA journal_mode = DELETE", &problem) &&
           db.execute("PRAGMA synchronous = FULL", &problem);
}

bool runTransaction(const Database& db, const std::function<bool(std::string& problem)>& body,
                    std::string& problem) {
    if (!db.execute("BEGIN IMMEDIATE", &problem)) return false;
    if (body(problem) && db.execute("COMMIT", &problem)) return true;
    // SQLite may have rolled the transaction back itself (a full disk); whatever is left of it
    // goes, so that the file stays as it was and the next write starts afresh.
    if (db.inTransaction()) db.execute("ROLLBACK");
    return false;
}

std::string fileUri(const std::filesystem::path& file, std::string_view query) {
    // Every byte but the plainest is escaped, so that nothing in the name reads as a parameter.
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    if (!query.empty()) uri.append("?").append(query);
    return uri;
}

}  // namespace engine
