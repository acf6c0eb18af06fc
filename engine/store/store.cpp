/*
 * Lays a map of unsaved integer settings over an SQLite file. Opening a store surveys the file,
 * and the verdict decides whether a connection is made and how the file is prepared. Reads look in
 * the map first and then in the file, while sets go to the map alone until a flush or the
 * destructor writes them. With a null connection the map is the whole store. One slot holds the
 * shared store, which is opened on first use or replaced on request.
 */
#include "engine/store/store.h"

#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/store/store_connection.h"
#include "engine/store/store_survey.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Verdict = StoreSurvey::Verdict;
using Preparation = StoreConnection::Preparation;

constexpr const char* kThisRunOnly = "settings last for this run only";

void traceStore(std::string_view op, std::string_view key, TraceValue value) {
    trace("store", {{"op", op}, {"key", key}, {"value", std::move(value)}});
}

// Moves the damaged file (and a journal beside it) to the name beside it, replacing an older one.
bool moveAside(const fs::path& file, std::string& problem) {
    const fs::path aside = Store::damagedFile(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        problem = error.message();
        return false;
    }
    // SQLite finds a journal by the database's name, so one left here would be taken for the
    // journal of the new store made under the old name.
    const fs::path journal = file.string() + "-journal";
    const fs::path asideJournal = aside.string() + "-journal";
    // A journal from an earlier damaged file would not belong to the one just moved, so it goes
    // even when no new journal replaces it.
    fs::remove(asideJournal, error);
    if (fs::exists(journal, error)) fs::rename(journal, asideJournal, error);
    return true;
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Store::Store() : serialNumber(nextSerial()) {}

Store::Store(fs::path file) : serialNumber(nextSerial()), storeFile(std::move(file)) {
    openFile();
}

std::unique_ptr<Store> Store::inMemory() {
    // The default constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Store>(new Store());
}

void Store::openFile() {
    std::error_code ignored;
    // A failure here is not reported at once: the file then cannot be opened, and that is logged
    // below.
    if (storeFile.has_parent_path()) fs::create_directories(storeFile.parent_path(), ignored);
    const std::string name = storeFile.string();

    StoreSurvey survey = surveyStoreFile(storeFile);
    // The survey reads only, so the rollback needs a read-write open. The file is surveyed again
    // because the rollback may change what it holds. A second Unfinished becomes Unusable, so the
    // switch below has nothing to do for that case.
    if (survey.verdict == Verdict::Unfinished) {
        StoreConnection::finishCutTransaction(storeFile);
        survey = surveyStoreFile(storeFile);
        if (survey.verdict == Verdict::Unfinished)
            survey = {
                Verdict::Unusable, "its last transaction was cut short and cannot be rolled back here", {}};
    }

    std::string problem;
    const auto openAs = [&](Preparation preparation) {
        connection = StoreConnection::open(storeFile, preparation, problem);
        if (!connection) logText("store: cannot use " + name + " (" + problem + "); " + kThisRunOnly);
    };
    switch (survey.verdict) {
        case Verdict::Absent:
            openAs(Preparation::Create);
            break;
        case Verdict::Current:
            openAs(Preparation::Use);
            break;
        case Verdict::Unmarked:
            openAs(Preparation::Mark);
            break;
        case Verdict::Older:
            openAs(Preparation::Migrate);
            // A failed migration was already logged by openAs. The count comes from the rebuilt
            // table, where a key once held twice counts once.
            if (connection) {
                logText("store: " + name + " was in an older layout (" + survey.reason +
                        "); migrated in place, " + std::to_string(connection->countSettings()) +
                        " settings kept");
            }
            break;
        case Verdict::Damaged:
            if (!moveAside(storeFile, problem)) {
                logText("store: " + name + " is damaged (" + survey.reason + ") and cannot be moved aside (" +
                        problem + "); " + kThisRunOnly);
                // The damaged file still holds the name, so no new store is made over it.
                break;
            }
            logText("store: " + name + " is damaged (" + survey.reason + "); moved to " +
                    damagedFile(storeFile).string() + ", starting a new one");
            openAs(Preparation::Create);
            break;
        // The connection stays null, but settings the survey could read still seed the run after
        // the switch.
        case Verdict::Foreign:
            logText("store: " + name + " is not a store of this game (" + survey.reason +
                    "); it is left as it is, " + kThisRunOnly);
            break;
        case Verdict::Refused:
            logText("store: " + name + " is not a regular file (" + survey.reason +
                    "); it is left as it is, " + kThisRunOnly);
            break;
        case Verdict::Unusable:
            logText("store: cannot use " + name + " (" + survey.reason + "); " + kThisRunOnly);
            break;
        case Verdict::Unfinished:
            break;
    }
    // Without the file, the run starts from what could be read of it.
    if (!connection)
        for (auto& [key, value] : survey.readable) unsaved.insert_or_assign(std::move(key), value);
}

Store::~Store() {
    // The connection member is still alive in the destructor body. No later flush can retry, so a
    // failure is only logged.
    if (const std::optional<std::string> problem = save())
        logText("store: cannot save the last settings to " + storeFile.string() + " (" + *problem + ")");
}

fs::path Store::damagedFile(const fs::path& file) {
    // Appends to the whole name, so store.db becomes store.db.damaged and not store.damaged.
    return file.string() + ".damaged";
}

std::optional<std::int64_t> Store::read(std::string_view key) {
    // A pending value hides the one in the file, so a set is seen by the next get before any
    // flush.
    if (const auto pending = unsaved.find(key); pending != unsaved.end()) return pending->second;
    if (!connection) return std::nullopt;
    const StoreConnection::Value value = connection->get(key);
    switch (value.kind) {
        case StoreConnection::Value::Kind::Number:
            return value.number;
        case StoreConnection::Value::Kind::WrongType:
            // The game writes only whole numbers: anything else (a huge text among them) is
            // refused unread, once a run.
            if (refusedKeys.emplace(key).second) {
                logText("store: the value of '" + std::string(key) + "' in " + storeFile.string() + " is " +
                        value.type + ", not a whole number; it reads as absent");
            }
            return std::nullopt;
        // Covers both a missing row and a failed read; only the failed read carries a problem to
        // log.
        case StoreConnection::Value::Kind::Absent:
            if (!value.problem.empty())
                logText("store: cannot read '" + std::string(key) + "': " + value.problem);
            return std::nullopt;
    }
    return std::nullopt;
}

void Store::set(std::string_view key, std::int64_t value) {
    if (const auto found = unsaved.find(key); found != unsaved.end())
        found->second = value;
    else
        unsaved.emplace(key, value);
}

std::optional<std::string> Store::save() {
    // Without a file this also returns no problem, and the map is left alone because it holds the
    // only copy of the values.
    if (!connection || unsaved.empty()) return std::nullopt;
    std::string problem;
    if (!connection->write(unsaved, problem)) return problem;
    // Reached only after the commit, so a failed write keeps every value for the next try.
    unsaved.clear();
    return std::nullopt;
}

bool Store::getBool(std::string_view key, bool defaultValue) {
    const std::optional<std::int64_t> stored = read(key);
    // Any integer but 0 is true, so 2 and -1 both read as true.
    const bool value = stored ? *stored != 0 : defaultValue;
    traceStore("get", key, value);
    return value;
}

int Store::getInt(std::string_view key, int defaultValue) {
    const std::optional<std::int64_t> stored = read(key);
    // Only this program writes the file, but a value beyond int from elsewhere must not wrap.
    const int value = !stored                                     ? defaultValue
                      : *stored > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                      : *stored < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                  : static_cast<int>(*stored);
    // Traces the value handed out, after clamping or falling back: with a 32-bit int, a stored
    // 3000000000 shows as 2147483647.
    traceStore("get", key, value);
    return value;
}

void Store::setBool(std::string_view key, bool value) {
    set(key, value ? 1 : 0);
    traceStore("set", key, value);
}

void Store::setInt(std::string_view key, int value) {
    set(key, value);
    traceStore("set", key, value);
}

void Store::flush() {
    // Checked before save(), which reports no problem without a file and would be traced as
    // written.
    if (!connection) {
        trace("store", {{"op", "flush"}, {"written", false}, {"error", kThisRunOnly}});
        return;
    }
    std::string keys;
    for (const auto& [key, value] : unsaved) keys += (keys.empty() ? "" : ", ") + key;
    if (const std::optional<std::string> problem = save()) {
        logText("store: cannot save " + keys + " to " + storeFile.string() + " (" + *problem +
                "); kept for this run and tried again at the next flush");
        trace("store", {{"op", "flush"}, {"written", false}, {"error", *problem}});
        return;
    }
    trace("store", {{"op", "flush"}, {"written", true}});
}

fs::path Store::defaultFile() {
    constexpr const char* kFileName = "store.db";
    // The base directory rules: a relative XDG_DATA_HOME is to be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return fs::path(dataHome) / "quillory" / kFileName;
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return fs::path(home) / ".local" / "share" / "quillory" / kFileName;
    }
    // With neither variable holding an absolute path, the store lies under the working directory.
    return fs::path("quillory") / kFileName;
}

namespace {

std::unique_ptr<Store>& sharedStoreSlot() {
    static std::unique_ptr<Store> store;
    return store;
}

}  // namespace

// The reference is good only until the shared store is replaced, which destroys the store it
// names.
Store& sharedStore() {
    auto& store = sharedStoreSlot();
    if (!store) store = std::make_unique<Store>(Store::defaultFile());
    return *store;
}

void openSharedStore(fs::path file) {
    auto& store = sharedStoreSlot();
    // The old store must write its values and close before the new one surveys what may be the
    // same file. Assigning alone would construct the new store first.
    store.reset();
    store = std::make_unique<Store>(std::move(file));
}

void openSharedStoreInMemory() {
    auto& store = sharedStoreSlot();
    store.reset();
    store = Store::inMemory();
}

}  // namespace engine
