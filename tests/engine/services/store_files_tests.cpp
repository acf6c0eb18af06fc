// The store on a table of files it may meet at its path: it never destroys one it did not make or
// cannot read, reads what can be read, migrates its own older layouts in place and moves a damaged
// store of its own aside.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "tests/engine/services/store_fixture.h"
#include "tests/engine/services/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace store_files;

// The header's application id of the game's stores ("Qlry").
constexpr const char* kOurApplicationId = "1366061689";
// A store as the game wrote it before its stores carried that id.
constexpr const char* kUnmarkedStore =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO settings VALUES ('first_run', 0), ('SeqHint', 1), ('isGameInstallOnce', 1);";

using Maker = std::function<void(const fs::path&)>;

Maker bytes(const std::string& content) {
    return [content](const fs::path& file) { writeBytes(file, content); };
}

Maker script(const std::string& sql) {
    return [sql](const fs::path& file) { runSql(file, sql); };
}

Maker madeByTheStore(const std::map<std::string, int>& values) {
    return [values](const fs::path& file) {
        engine::Store store(file);
        for (const auto& [key, value] : values) store.setInt(key, value);
        store.flush();
    };
}

// A store of the game with a table of another program beside its settings, whose root page is
// overwritten: the database as a whole fails SQLite's quick check, its settings table does not.
void storeWithDamageInAnotherTable(const fs::path& file) {
    madeByTheStore({{"first_run", 0}, {"SeqHint", 1}})(file);
    runSql(file,
           "CREATE TABLE scores (id INTEGER PRIMARY KEY, picture BLOB);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
           " INSERT INTO scores (picture) SELECT randomblob(300) FROM n;");
    const int root = std::stoi(query(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'scores'"));
    std::string content = bytesOf(file);
    constexpr std::size_t kPage = 4096;
    std::fill_n(content.begin() + static_cast<std::ptrdiff_t>((root - 1) * kPage), kPage, '\xFF');
    writeBytes(file, content);
    ASSERT_NE(query(file, "PRAGMA quick_check"), "ok\n");
    ASSERT_EQ(query(file, "PRAGMA quick_check(settings)"), "ok\n");
}

std::vector<std::string> storeLogLines(const TraceCapture& capture) {
    return capture.matching({R"("kind": "log")", "store:"});
}

// ---- files that are no store of ours ----

struct ForeignFile {
    const char* name;
    Maker make;
    // What "first_run" reads (with the default true) from what could be read of the file.
    bool firstRun;
};

class ForeignFileTest : public StoreTest, public ::testing::WithParamInterface<ForeignFile> {};

// Each is left byte for byte as it is, with nothing made beside it; the run plays on with its
// settings in memory, after one log line; a flush says that nothing was written.
TEST_P(ForeignFileTest, IsLeftByteForByteAndTheRunKeepsItsSettings) {
    GetParam().make(file());
    const std::string before = bytesOf(file());
    const std::set<std::string> namesBefore = namesIn(file().parent_path());
    {
        TraceCapture capture;
        engine::Store store(file());
        EXPECT_FALSE(store.usesFile());
        EXPECT_EQ(store.getBool("first_run", true), GetParam().firstRun);
        store.setInt("first_run", 0);
        store.flush();
        EXPECT_FALSE(store.getBool("first_run", true)) << "the value set is kept for the run";
        const std::vector<std::string> lines = storeLogLines(capture);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is not a store of this game"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("this run only"), std::string::npos) << lines[0];
        EXPECT_EQ(capture.matching({R"("op": "flush", "written": false)"}).size(), 1u);
    }
    EXPECT_TRUE(bytesOf(file()) == before);
    EXPECT_EQ(namesIn(file().parent_path()), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFileTest,
    ::testing::Values(
        ForeignFile{"text", bytes("Shopping: milk, apples, crayons.\n"), true},
        ForeignFile{"garbage", bytes(std::string(5000, '\x5A')), true},
        ForeignFile{"unreadable_database",
                    bytes(std::string("SQLite format 3\0", 16) + std::string(4000, '\0')), true},
        ForeignFile{"another_programs_database",
                    script("CREATE TABLE settings (id INTEGER PRIMARY KEY, name TEXT);"
                           "CREATE TABLE accounts (id INTEGER PRIMARY KEY, owner TEXT, balance INTEGER);"
                           "INSERT INTO settings (name) VALUES ('dark mode');"
                           "INSERT INTO accounts (owner, balance) VALUES ('Ada', 12);"),
                    true},
        ForeignFile{"another_programs_id",
                    script("PRAGMA application_id = 305419896;"
                           "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                           "INSERT INTO settings VALUES ('first_run', 0);"),
                    true},
        ForeignFile{"write_ahead_log", script("PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT);"),
                    true},
        ForeignFile{"renamed_columns",
                    script("CREATE TABLE settings (name TEXT PRIMARY KEY, val INTEGER);"
                           "INSERT INTO settings VALUES ('first_run', 0);"),
                    true},
        // Read, never written: the view's value is what the run starts with.
        ForeignFile{
            "settings_view",
            script("CREATE TABLE prefs (k TEXT, v INTEGER); INSERT INTO prefs VALUES ('first_run', 0);"
                   "CREATE VIEW settings AS SELECT k AS key, v AS value FROM prefs;"),
            false},
        ForeignFile{"newer_version",
                    script(std::string("PRAGMA application_id = ") + kOurApplicationId +
                           "; PRAGMA user_version = 2;"
                           "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER, since INTEGER);"
                           "INSERT INTO settings VALUES ('first_run', 0, 1);"),
                    false}),
    [](const ::testing::TestParamInfo<ForeignFile>& test) { return std::string(test.param.name); });

// ---- paths that are no regular file ----

class RefusedPathTest : public StoreTest {
  protected:
    // SQLite is never given the path: nothing appears beside it, the run keeps its settings.
    void expectRefused(const fs::path& path) {
        const std::set<std::string> namesBefore = namesIn(path.parent_path());
        TraceCapture capture;
        {
            engine::Store store(path);
            EXPECT_FALSE(store.usesFile());
            store.setBool("isGameInstallOnce", true);
            store.flush();
            EXPECT_TRUE(store.getBool("isGameInstallOnce", false));
        }
        const std::vector<std::string> lines = storeLogLines(capture);
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find("is not a regular file"), std::string::npos) << lines[0];
        EXPECT_EQ(namesIn(path.parent_path()), namesBefore) << path;
    }
};

TEST_F(RefusedPathTest, DevicePipeFolderAndDanglingLink) {
    expectRefused("/dev/zero");
    EXPECT_FALSE(fs::exists("/dev/zero-journal"));
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    expectRefused(pipe);  // opening it to read would wait for a writer for ever
    fs::create_directories(dir / "folder");
    expectRefused(dir / "folder");
    fs::create_symlink(dir / "nowhere.db", dir / "dangling.db");
    expectRefused(dir / "dangling.db");
}

TEST_F(StoreTest, LinkToAStoreIsUsedThroughTheLink) {
    madeByTheStore({{"SeqHint", 1}})(file());
    const fs::path link = dir / "link.db";
    fs::create_symlink(file(), link);
    {
        engine::Store store(link);
        EXPECT_TRUE(store.getBool("SeqHint", false));
        store.setInt("first_run", 0);
        store.flush();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(query(file(), "SELECT value FROM settings WHERE key = 'first_run'"), "0\n");
}

// ---- stores that can be read ----

struct ReadableStore {
    const char* name;
    Maker make;
    std::map<std::string, std::optional<int>> reads;  // nothing: reads as absent
    std::string keptRows;                             // key|value|type, by key, before "added"
    const char* logged;                               // the one log line, or null for none
};

class ReadableStoreTest : public StoreTest, public ::testing::WithParamInterface<ReadableStore> {};

// Each is used where it is: every key and value is kept (a value of the wrong type too, though it
// reads as absent), a new value is written beside them, and the file is marked as ours.
TEST_P(ReadableStoreTest, KeepsEveryKeyAndValue) {
    const ReadableStore& store = GetParam();
    store.make(file());
    {
        TraceCapture capture;
        engine::Store opened(file());
        EXPECT_TRUE(opened.usesFile());
        for (const auto& [key, value] : store.reads)
            EXPECT_EQ(opened.getInt(key, -1), value.value_or(-1)) << key;
        opened.setInt("added", 7);
        opened.flush();
        EXPECT_EQ(capture.matching({R"("op": "flush", "written": true)"}).size(), 1u);
        std::vector<std::string> lines = storeLogLines(capture);
        std::erase_if(
            lines, [](const std::string& line) { return line.find("reads as absent") != std::string::npos; });
        if (store.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(store.logged), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
    EXPECT_EQ(
        query(file(), "SELECT key, value, typeof(value) FROM settings WHERE key <> 'added' ORDER BY key"),
        store.keptRows);
    EXPECT_EQ(query(file(), "SELECT value FROM settings WHERE key = 'added'"), "7\n");
    EXPECT_EQ(query(file(), "PRAGMA application_id"), std::string(kOurApplicationId) + "\n");
    EXPECT_EQ(query(file(), "SELECT name FROM pragma_table_info('settings') WHERE pk = 1"), "key\n");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ReadableStoreTest,
    ::testing::Values(
        ReadableStore{"made_by_the_store",
                      madeByTheStore({{"first_run", 0}, {"SeqHint", 1}}),
                      {{"first_run", 0}, {"SeqHint", 1}},
                      "SeqHint|1|integer\nfirst_run|0|integer\n",
                      nullptr},
        ReadableStore{"unmarked",
                      script(kUnmarkedStore),
                      {{"first_run", 0}, {"SeqHint", 1}, {"isGameInstallOnce", 1}},
                      "SeqHint|1|integer\nfirst_run|0|integer\nisGameInstallOnce|1|integer\n",
                      nullptr},
        // The older layout has no primary key: a key written twice keeps its last value, and rows
        // without a key or a value hold nothing to keep.
        ReadableStore{"older_layout",
                      script("CREATE TABLE settings (key TEXT, value INTEGER);"
                             "INSERT INTO settings VALUES ('first_run', 1), ('SeqHint', 1), ('first_run', 0),"
                             " (NULL, 5), ('isGameInstallOnce', NULL);"),
                      {{"first_run", 0}, {"SeqHint", 1}, {"isGameInstallOnce", std::nullopt}},
                      "SeqHint|1|integer\nfirst_run|0|integer\n",
                      "migrated in place, 2 settings kept"},
        ReadableStore{"damage_in_another_table",
                      storeWithDamageInAnotherTable,
                      {{"first_run", 0}, {"SeqHint", 1}},
                      "SeqHint|1|integer\nfirst_run|0|integer\n",
                      nullptr},
        ReadableStore{"values_of_the_wrong_type",
                      script("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                             "INSERT INTO settings VALUES ('first_run', NULL), ('SeqHint', 'yes'),"
                             " ('isGameInstallOnce', x'01'), ('level', 3);"),
                      {{"first_run", std::nullopt},
                       {"SeqHint", std::nullopt},
                       {"isGameInstallOnce", std::nullopt},
                       {"level", 3}},
                      "SeqHint|yes|text\nfirst_run|NULL|null\nisGameInstallOnce|\x01|blob\nlevel|3|integer\n",
                      nullptr}),
    [](const ::testing::TestParamInfo<ReadableStore>& test) { return std::string(test.param.name); });

// A first_run of the wrong type reads as absent, so the notice shows; one line a key for the run.
TEST_F(StoreTest, ValueOfTheWrongTypeReadsAsAbsentWithOneLine) {
    runSql(file(),
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO settings VALUES ('first_run', 'no'), ('SeqHint', NULL);");
    TraceCapture capture;
    engine::Store store(file());
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_TRUE(store.getBool("first_run", true));
        EXPECT_FALSE(store.getBool("SeqHint", false));
    }
    EXPECT_EQ(capture.matching({"'first_run'", "is text, not a whole number"}).size(), 1u);
    EXPECT_EQ(capture.matching({"'SeqHint'", "is null, not a whole number"}).size(), 1u);
}

// A value far larger than any the game writes is refused without being read into memory.
TEST_F(StoreTest, HugeValueIsRefusedUnread) {
    constexpr int kHugeBytes = 32 * 1024 * 1024;
    runSql(file(),
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO settings VALUES ('first_run', CAST(zeroblob(" +
               std::to_string(kHugeBytes) + ") AS TEXT)), ('SeqHint', 1);");
    sqlite3_int64 current = 0, highest = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 1);
    TraceCapture capture;
    {
        engine::Store store(file());
        EXPECT_TRUE(store.getBool("first_run", true));
        EXPECT_TRUE(store.getBool("SeqHint", false));
        // The game's own write replaces it, again without reading it.
        store.setInt("first_run", 0);
        store.flush();
    }
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
    EXPECT_LT(highest, kHugeBytes / 8) << "SQLite held " << highest << " bytes at most";
    EXPECT_EQ(capture.matching({"'first_run'", "not a whole number"}).size(), 1u);
    EXPECT_EQ(query(file(), "SELECT value FROM settings WHERE key = 'first_run'"), "0\n");
}

// ---- damaged stores of ours ----

// A store of ours cut short and scrambled after its header.
std::string damaged(const fs::path& whole, char scramble) {
    madeByTheStore([] {
        std::map<std::string, int> values;
        for (int i = 0; i < 200; ++i) values["key" + std::to_string(i)] = i;
        return values;
    }())(whole);
    std::string content = bytesOf(whole);
    content.resize(content.size() / 2 + 100);
    for (std::size_t i = 200; i < content.size(); i += 7) content[i] = static_cast<char>(i + scramble);
    return content;
}

// Moved aside under the name the log gives (the newest damaged one kept), and a new store made.
TEST_F(StoreTest, DamagedStoreOfOursIsMovedAsideUnderTheNameTheLogGives) {
    const fs::path aside = engine::Store::damagedFile(file());
    EXPECT_EQ(aside, fs::path(file().string() + ".damaged"));
    for (const char scramble : {'\x01', '\x02'}) {
        const std::string bad = damaged(dir / "whole.db", scramble);
        writeBytes(file(), bad);
        {
            TraceCapture capture;
            engine::Store store(file());
            EXPECT_TRUE(store.usesFile());
            EXPECT_EQ(store.getInt("key5", -1), -1);
            store.setInt("after", 9);
            store.flush();
            const std::vector<std::string> lines = storeLogLines(capture);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("moved to " + aside.string()), std::string::npos) << lines[0];
        }
        EXPECT_TRUE(bytesOf(aside) == bad) << "the damaged store kept byte for byte, the newest one";
        EXPECT_EQ(engine::Store(file()).getInt("after", 0), 9);
        fs::remove(dir / "whole.db");
    }
}

// A store of ours whose last transaction a kill cut short (its journal beside it) is rolled back,
// not taken for damaged: marked, and unmarked as before the mark was written.
TEST_F(StoreTest, TransactionCutShortIsRolledBack) {
    for (const bool marked : {true, false}) {
        const fs::path original = dir / (marked ? "marked.db" : "unmarked.db");
        if (marked)
            madeByTheStore({{"first_run", 0}})(original);
        else
            runSql(original, kUnmarkedStore);
        // A copy of the file and its journal half way through a large transaction.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(original.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA cache_size = 1; BEGIN; UPDATE settings SET value = 5;"
                         "CREATE TABLE bulk (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1"
                         " FROM n WHERE i < 2000) INSERT INTO bulk SELECT randomblob(500) FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        ASSERT_TRUE(fs::exists(original.string() + "-journal"));
        fs::remove(file());
        fs::create_directories(file().parent_path());
        fs::copy_file(original, file(), fs::copy_options::overwrite_existing);
        fs::copy_file(original.string() + "-journal", file().string() + "-journal",
                      fs::copy_options::overwrite_existing);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        TraceCapture capture;
        engine::Store store(file());
        EXPECT_TRUE(store.usesFile()) << marked;
        EXPECT_EQ(store.getInt("first_run", -1), 0) << marked;
        EXPECT_TRUE(storeLogLines(capture).empty()) << storeLogLines(capture).front();
        EXPECT_FALSE(fs::exists(engine::Store::damagedFile(file())));
    }
}

}  // namespace
