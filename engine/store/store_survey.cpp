#include "engine/store/store_survey.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/store/sqlite_handles.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Verdict = StoreSurvey::Verdict;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderBytes = 100;
// More settings than the game has keys: a foreign table is not read whole.
constexpr int kMostReadableSettings = 256;

StoreSurvey verdict(Verdict kind, std::string reason) {
    return StoreSurvey{kind, std::move(reason), {}};
}

std::string kindOfFile(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        default:
            return "not a regular file";
    }
}

struct Header {
    bool sqlite = false;
    std::uint32_t applicationId = 0;
    bool writeAheadLog = false;
};

std::optional<Header> readHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<char, kHeaderBytes> bytes{};
    in.read(bytes.data(), bytes.size());
    Header header;
    if (in.gcount() < static_cast<std::streamsize>(kHeaderBytes)) return header;
    header.sqlite = std::string_view(bytes.data(), kSqliteMagic.size()) == kSqliteMagic;
    const auto byte = [&bytes](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    header.applicationId = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
    // The file format's read and write versions: 2 for a database in write-ahead-log mode.
    header.writeAheadLog = byte(18) == 2 || byte(19) == 2;
    return header;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// What SQLite shows of a database, read in one read-only connection.
struct Inspection {
    int code = SQLITE_OK;  // the first failure; everything below is only meaningful without one
    std::string problem;
    int userVersion = 0;
    std::string settingsType;  // "table", "view", or empty when there is no settings object
    bool otherTables = false;
    std::vector<std::string> columns;
    std::vector<int> primaryKey;  // per column: its place in the primary key, 0 when not in it
    bool intact = true;           // the settings table passes SQLite's quick check
    std::vector<std::pair<std::string, std::int64_t>> readable;
};

class Inspector {
  public:
    explicit Inspector(Inspection& inspection) : seen(inspection) {}

    void inspect(const fs::path& file, bool immutable) {
        // Read-only, and through an escaped URI so that the path names a file and nothing else;
        // immutable: not even a lock, and a journal beside the file is not looked at.
        const int code = db.open(fileUri(file, immutable ? "mode=ro&immutable=1" : "mode=ro"),
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (code != SQLITE_OK) {
            fail(code);
            return;
        }
        sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMilliseconds);
        if (!readSchema() || !readColumns()) return;
        if (seen.settingsType == "table" && !checkSettings()) return;
        readSettings();
    }

  private:
    // Always false, for the callers' returns.
    bool fail(int code) {
        seen.code = code;
        seen.problem = db.describe(code);
        return false;
    }

    bool step(const Statement& statement, int& code) {
        code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW) return true;
        if (code != SQLITE_DONE) fail(code);
        return false;
    }

    bool readSchema() {
        Statement version;
        int code = version.prepare(db, "PRAGMA user_version");
        if (code != SQLITE_OK) return fail(code);
        if (step(version, code)) seen.userVersion = sqlite3_column_int(version.get(), 0);
        if (seen.code != SQLITE_OK) return false;

        Statement schema;
        code = schema.prepare(db,
                              "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') AND name "
                              "NOT LIKE 'sqlite_%'");
        if (code != SQLITE_OK) return fail(code);
        while (step(schema, code)) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
            if (name && sameName(name, "settings"))
                seen.settingsType = type ? type : "";
            else
                seen.otherTables = true;
        }
        return seen.code == SQLITE_OK;
    }

    bool readColumns() {
        if (seen.settingsType.empty()) return true;
        Statement columns;
        int code = columns.prepare(db, "SELECT name, pk FROM pragma_table_info('settings')");
        if (code != SQLITE_OK) return fail(code);
        while (step(columns, code)) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            seen.columns.emplace_back(name ? name : "");
            seen.primaryKey.push_back(sqlite3_column_int(columns.get(), 1));
        }
        return seen.code == SQLITE_OK;
    }

    // False only when the database cannot be read at all; a settings table that fails the check
    // (or breaks it off) is not intact.
    bool checkSettings() {
        Statement check;
        int code = check.prepare(db, "PRAGMA quick_check(settings)");
        if (code != SQLITE_OK) return fail(code);
        code = sqlite3_step(check.get());
        const auto* verdict =
            code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
        seen.intact = verdict && std::string_view(verdict) == "ok";
        if (!seen.intact) seen.problem = verdict ? verdict : db.describe(code);
        return true;
    }

    void readSettings() {
        const auto has = [this](std::string_view name) {
            return std::ranges::any_of(seen.columns,
                                       [name](const std::string& c) { return sameName(c, name); });
        };
        if (!seen.intact || !has("key") || !has("value")) return;
        // typeof() does not load a value: a huge one of the wrong type costs nothing here.
        Statement rows;
        if (rows.prepare(db,
                         "SELECT key, value FROM settings WHERE typeof(key) = 'text' AND typeof(value) = "
                         "'integer' LIMIT ?1") != SQLITE_OK ||
            sqlite3_bind_int(rows.get(), 1, kMostReadableSettings) != SQLITE_OK)
            return;
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
            if (key) seen.readable.emplace_back(key, sqlite3_column_int64(rows.get(), 1));
        }
    }

    Inspection& seen;
    Database db;
};

Inspection inspect(const fs::path& file, bool immutable) {
    Inspection seen;
    Inspector(seen).inspect(file, immutable);
    return seen;
}

bool isKeyValue(const Inspection& seen) {
    return seen.settingsType == "table" && seen.columns.size() == 2 &&
           ((sameName(seen.columns[0], "key") && sameName(seen.columns[1], "value")) ||
            (sameName(seen.columns[0], "value") && sameName(seen.columns[1], "key")));
}

bool keyIsThePrimaryKey(const Inspection& seen) {
    for (std::size_t i = 0; i < seen.columns.size(); ++i)
        if ((seen.primaryKey[i] != 0) != sameName(seen.columns[i], "key")) return false;
    return true;
}

bool hasNoPrimaryKey(const Inspection& seen) {
    return std::ranges::all_of(seen.primaryKey, [](int place) { return place == 0; });
}

bool meansDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A database whose header names no other program and that could be read.
StoreSurvey judge(const Inspection& seen, bool marked) {
    const auto keeping = [&seen](Verdict kind, std::string reason) {
        StoreSurvey survey = verdict(kind, std::move(reason));
        survey.readable = seen.readable;
        return survey;
    };
    if (marked && seen.userVersion > kStoreLayoutVersion)
        return keeping(Verdict::Foreign, "it was made by a newer version of the game");
    if (seen.settingsType.empty()) {
        if (!seen.otherTables) return verdict(Verdict::Absent, "it holds nothing");
        return verdict(Verdict::Foreign, "it holds tables of another program and no settings");
    }
    if (seen.settingsType != "table")
        return keeping(Verdict::Foreign, "its settings are a " + seen.settingsType + ", not a table");
    if (!isKeyValue(seen))
        return keeping(Verdict::Foreign, "its settings table has columns this game does not know");
    if (!seen.intact) return verdict(Verdict::Damaged, "its settings table is damaged: " + seen.problem);
    if (keyIsThePrimaryKey(seen)) return keeping(marked ? Verdict::Current : Verdict::Unmarked, {});
    if (hasNoPrimaryKey(seen)) return keeping(Verdict::Older, "its settings table has no primary key");
    return keeping(Verdict::Foreign, "its settings table has a key this game does not know");
}

}  // namespace

StoreSurvey surveyStoreFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);  // through links
    if (error == std::errc::no_such_file_or_directory) {
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(file, ignored)))
            return verdict(Verdict::Refused, "a link to nothing");
        return verdict(Verdict::Absent, {});
    }
    if (error) return verdict(Verdict::Unusable, error.message());
    if (!fs::is_regular_file(status)) return verdict(Verdict::Refused, kindOfFile(status));
    if (fs::file_size(file, error) == 0 && !error) return verdict(Verdict::Absent, "it is empty");

    const std::optional<Header> header = readHeader(file);
    if (!header) return verdict(Verdict::Unusable, "it cannot be read");
    if (!header->sqlite) return verdict(Verdict::Foreign, "it is not an SQLite database");
    const bool marked = header->applicationId == kStoreApplicationId;
    if (!marked && header->applicationId != 0)
        return verdict(Verdict::Foreign, "it is the database of another program");
    // This program never keeps a write-ahead log, and a read of such a database would make
    // files beside it.
    if (!marked && header->writeAheadLog)
        return verdict(Verdict::Foreign, "it is a database of another program (it keeps a write-ahead log)");

    Inspection seen = inspect(file, false);
    if (seen.code == SQLITE_READONLY_ROLLBACK) {
        // A transaction was cut short and its journal waits to be rolled back, which a read-only
        // connection cannot do. Ours (by its mark, or by the layout its pages show as they stand)
        // is rolled back by the store; any other is left as it is.
        if (marked) return verdict(Verdict::Unfinished, "its last transaction was cut short");
        const Inspection asItStands = inspect(file, true);
        if (asItStands.code == SQLITE_OK && isKeyValue(asItStands))
            return verdict(Verdict::Unfinished, "its last transaction was cut short");
        return verdict(Verdict::Foreign,
                       "it is a database of another program with an unfinished transaction");
    }
    if (meansDamage(seen.code)) {
        if (marked) return verdict(Verdict::Damaged, seen.problem);
        return verdict(Verdict::Foreign, "it cannot be read as a database (" + seen.problem + ")");
    }
    if (seen.code != SQLITE_OK) return verdict(Verdict::Unusable, seen.problem);
    return judge(seen, marked);
}

}  // namespace engine
