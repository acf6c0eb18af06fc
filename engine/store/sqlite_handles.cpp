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
