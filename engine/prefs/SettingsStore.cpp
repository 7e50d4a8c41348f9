#include "engine/prefs/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Tries made in the background while a lock stays must not hold up play.
constexpr int kRetryBusyTimeoutMs = 50;

// The value column has no declared type, so SQLite keeps each value as the type it was bound with.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1;";
constexpr const char* kDeleteAll = "DELETE FROM settings;";
constexpr const char* kLoad = "SELECT key, value FROM settings;";

std::string AsidePath(const std::string& path) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = path + ".corrupt-" + std::to_string(seconds);
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// SQLITE_ROW with the first column of the first row, SQLITE_DONE for no row, else the error.
int QueryFirst(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) first = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    return rc;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A file name as an SQLite URI path: everything but plain characters percent-escaped.
std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool HasJournal(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

// Checks the file and reads every value of ours; SQLITE_OK, or the failing code. The full check, not
// quick_check: rows out of key order pass the quick one, and then a write or a delete misses the row
// it should replace, so an old value comes back at the next start. SQLite reads a file lazily, so
// garbage only shows once something reads it: this runs before any write.
int CheckAndLoad(sqlite3* db, SettingsStore::Values& values, bool& hasTable) {
    std::string verdict;
    int rc = QueryFirst(db, "PRAGMA integrity_check(1);", verdict);
    if (rc != SQLITE_ROW) return rc;
    if (verdict != "ok") return SQLITE_CORRUPT;
    // Asked of SQLite itself rather than matched in sqlite_schema: it finds the table the way the
    // statements will (any case, a name column stored as a blob), so a file never has a table the
    // statements write to but the loader misses.
    rc = sqlite3_table_column_metadata(db, "main", "settings", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_ERROR) return rc;
    hasTable = rc == SQLITE_OK;
    if (!hasTable) return SQLITE_OK;

    sqlite3_stmt* load = nullptr;
    if ((rc = sqlite3_prepare_v2(db, kLoad, -1, &load, nullptr)) != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        switch (sqlite3_column_type(load, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(load, 1);
                values.insert_or_assign(ColumnText(load, 0),
                                        static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)));
                break;
            }
            case SQLITE_TEXT:
                values.insert_or_assign(ColumnText(load, 0), ColumnText(load, 1));
                break;
            default:
                break;  // not written by us: neither an int nor a string
        }
    }
    sqlite3_finalize(load);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite gives its journal and shared-memory files the mode of the database file when it makes them,
// so a session against a read-only file leaves read-only ones behind; once the player has made the
// file writable again they must follow it, or saving would still fail.
void MatchJournalModes(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0 || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string journal = path + suffix;
        struct stat side {};
        if (::stat(journal.c_str(), &side) == 0 && side.st_uid == ::geteuid() &&
            ::access(journal.c_str(), W_OK) != 0)
            ::chmod(journal.c_str(), file.st_mode & 0777);
    }
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    trace_ = traceWrites_;
    // A failure here shows up as the open failing, which reports it.
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    lastTry_ = Time::realtimeAsDouble();

    Values loaded;
    Failure failure;
    if (Open(loaded, failure)) {
        values_ = std::move(loaded);
        baselineRead_ = true;
        return;
    }
    const StorageProblem::Cause cause = StorageProblem::Classify(failure.code, failure.systemErrno, path_);
    if (cause == StorageProblem::Cause::Damaged && fs::exists(fs::symlink_status(path_, ec))) {
        MoveAside(failure.message);
        if (!fileMovedAsideFailed_) return;
    }
    // Not damaged: the file stays as it is and the session takes what it can read of it.
    Failure readFailure;
    if (failure.loaded) {
        values_ = std::move(loaded);
        baselineRead_ = true;
    } else {
        values_.clear();
        baselineRead_ = LoadReadOnly(values_, readFailure);
    }
    Failed(failure);
}

SettingsStore::~SettingsStore() {
    if (PendingCount() > 0) {
        Log::Say("settings database %s: %zu change%s could not be saved (%s)", path_.c_str(), PendingCount(),
                 PendingCount() == 1 ? "" : "s", StorageProblem::Phrase(problem_.cause()));
    }
    Close();
    if (current_ == this) current_ = nullptr;
}

bool SettingsStore::Open(Values& loaded, Failure& failure) {
    MatchJournalModes(path_);
    const auto fail = [&](int code) {
        failure.code = code;
        failure.systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
        failure.message = db_ && (sqlite3_errcode(db_) & 0xff) == (code & 0xff) ? sqlite3_errmsg(db_)
                                                                                : sqlite3_errstr(code);
        Close();
        return false;
    };
    const auto failDb = [&]() { return fail(db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN); };

    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ ? failDb() : fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);

    bool hasTable = false;
    if (const int load = CheckAndLoad(db_, loaded, hasTable); load != SQLITE_OK) {
        if (load == SQLITE_CORRUPT && sqlite3_errcode(db_) != SQLITE_CORRUPT) {
            failure.code = SQLITE_CORRUPT;
            failure.message = "integrity check failed";
            Close();
            return false;
        }
        return failDb();
    }
    // A file we may read but not write (its header refuses writes, or no permission) gives this
    // session its values; saving waits until it can be written.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failure.loaded = true;
        return fail(SQLITE_READONLY);
    }
    // Nothing is written before the file has proved to be ours, so a file moved aside keeps its bytes.
    if (!hasTable && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure.loaded = true;
        return failDb();
    }

    // Prepared once and kept: a table of the wrong shape fails here rather than at the first Set.
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, kUpsert, -1, keep, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDelete, -1, keep, &delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDeleteAll, -1, keep, &deleteAll_, nullptr) != SQLITE_OK)
        return failDb();

    // synchronous FULL makes each commit wait for the disk, so not even a power cut undoes a Set.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        failure.loaded = true;
        return failDb();
    }
    return true;
}

bool SettingsStore::LoadReadOnly(Values& loaded, Failure& failure) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec)) && !ec) return true;  // nothing stored yet
    // A plain read-only connection reads the journal too; an immutable one needs no lock and no
    // shared-memory file (which a full disk or a read-only folder refuse), but would miss commits
    // still in the journal.
    const bool journal = HasJournal(path_);
    for (const bool immutable : {false, true}) {
        if (immutable && journal) break;
        const std::string name = immutable ? UriPath(path_) + "?immutable=1" : path_;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool hasTable = false;
        Values values;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            rc = CheckAndLoad(db, values, hasTable);
        }
        if (rc == SQLITE_OK) {
            sqlite3_close_v2(db);
            loaded = std::move(values);
            return true;
        }
        failure.code = rc;
        failure.systemErrno = db ? sqlite3_system_errno(db) : 0;
        failure.message = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
    }
    return false;
}

void SettingsStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SettingsStore::MoveAside(const std::string& reason) {
    const std::string aside = AsidePath(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Say(
            "settings database %s is damaged (%s) and could not be moved aside (%s); it is "
            "left as it is",
            path_.c_str(), reason.c_str(), ec.message().c_str());
        fileMovedAsideFailed_ = true;
        return;
    }
    // The journal may hold the moved file's latest commits: it goes with its file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
    }

    Values loaded;
    Failure failure;
    baselineRead_ = true;  // the fresh file holds nothing, so nothing stored can be lost
    if (Open(loaded, failure)) {
        Log::Say("settings database %s is damaged (%s); moved it to %s and started a fresh one",
                 path_.c_str(), reason.c_str(), aside.c_str());
        return;
    }
    Log::Say(
        "settings database %s is damaged (%s); moved it to %s, but a fresh one could not be "
        "started (%s)",
        path_.c_str(), reason.c_str(), aside.c_str(), failure.message.c_str());
    Failed(failure);
}

bool SettingsStore::Reopen() {
    Values loaded;
    Failure failure;
    if (Open(loaded, failure)) {
        Adopt(loaded);
        return true;
    }
    if (failure.loaded && !baselineRead_) {
        // Readable at last, though still not writable: show what it holds from now on.
        Adopt(loaded);
        Close();
    }
    Failed(failure);
    return false;
}

void SettingsStore::Adopt(Values& loaded) {
    if (!baselineRead_) {
        // The session began from defaults because the file could not be read: what the file holds is
        // the player's real progress and wins over this session's changes to the same keys.
        size_t dropped = 0;
        for (const auto& [key, value] : loaded) dropped += pending_.erase(key);
        if (dropped > 0 || pendingClear_) {
            Log::Say(
                "settings database %s can be read again; its %zu stored value%s replace "
                "this session's changes",
                path_.c_str(), loaded.size(), loaded.size() == 1 ? "" : "s");
        }
        pendingClear_ = false;
        baselineRead_ = true;
    }
    if (pendingClear_) loaded.clear();
    for (const std::string& key : pending_) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            loaded.erase(key);
        } else {
            loaded.insert_or_assign(key, it->second);
        }
    }
    values_ = std::move(loaded);
}

bool SettingsStore::WritePending(Failure& failure) {
    const auto fail = [&]() {
        failure.code = sqlite3_extended_errcode(db_);
        failure.systemErrno = sqlite3_system_errno(db_);
        failure.message = sqlite3_errmsg(db_);
        for (sqlite3_stmt* statement : {upsert_, delete_, deleteAll_}) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return false;
    };
    const auto step = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) return false;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return true;
    };
    // One statement alone is a transaction of its own; more go between BEGIN and COMMIT.
    const bool several = PendingCount() > 1;
    if (several && sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    if (pendingClear_ && !step(deleteAll_)) return fail();
    for (const std::string& key : pending_) {
        const auto it = values_.find(key);
        sqlite3_stmt* statement = it == values_.end() ? delete_ : upsert_;
        BindKey(statement, key);
        if (it != values_.end()) {
            if (const int* number = std::get_if<int>(&it->second)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (!step(statement)) return fail();
    }
    if (several && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

bool SettingsStore::Flush() {
    if (PendingCount() == 0 && !problem_.Any()) return true;
    lastTry_ = Time::realtimeAsDouble();
    Failure failure;
    const bool open = db_ || Reopen();
    if (open && (PendingCount() == 0 || WritePending(failure))) {
        for (const std::string& key : pending_) Trace(values_.count(key) ? "saved" : "deleted", key);
        pending_.clear();
        pendingClear_ = false;
        Recovered();
        return true;
    }
    if (open) Failed(failure);
    for (const std::string& key : pending_) Trace("failed", key);
    return false;
}

bool SettingsStore::RetryDue() const {
    // A clock that went back (a new engine's) makes a try due rather than a long wait.
    const double now = Time::realtimeAsDouble();
    return now < lastTry_ || now - lastTry_ >= kRetrySeconds;
}

void SettingsStore::RetryIfDue() {
    if ((PendingCount() == 0 && !problem_.Any()) || batchDepth_ > 0 || !RetryDue()) return;
    busyTimeoutMs_ = kRetryBusyTimeoutMs;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
    Flush();
    busyTimeoutMs_ = kBusyTimeoutMs;
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

bool SettingsStore::ReadBack(Values& values, std::string& reason) const {
    values.clear();
    Failure failure;
    if (LoadReadOnly(values, failure)) return true;
    reason = std::string(
                 StorageProblem::Phrase(StorageProblem::Classify(failure.code, failure.systemErrno, path_))) +
             ": " + failure.message;
    return false;
}

void SettingsStore::Failed(const Failure& failure) {
    const StorageProblem::Cause cause = StorageProblem::Classify(failure.code, failure.systemErrno, path_);
    const std::string detail =
        failure.message +
        (failure.systemErrno ? std::string(", ") + std::strerror(failure.systemErrno) : std::string());
    problem_ = StorageProblem(cause, baselineRead_, detail);
    const unsigned bit = 1u << static_cast<unsigned>(cause);
    if (reportedCauses_ & bit) return;
    reportedCauses_ |= bit;
    if (baselineRead_) {
        Log::Say(
            "settings database %s: progress can't be saved (%s: %s); changes are kept and "
            "written once it can",
            path_.c_str(), StorageProblem::Phrase(cause), detail.c_str());
    } else {
        Log::Say(
            "settings database %s can't be read (%s: %s); it is left as it is and this "
            "session starts from defaults",
            path_.c_str(), StorageProblem::Phrase(cause), detail.c_str());
    }
}

void SettingsStore::Recovered() {
    if (!problem_.Any()) return;
    const unsigned bit = 1u << static_cast<unsigned>(problem_.cause());
    problem_ = StorageProblem();
    if (recoveredCauses_ & bit) return;
    recoveredCauses_ |= bit;
    Log::Say("settings database %s: saving works again", path_.c_str());
}

void SettingsStore::Changed(const std::string& key) {
    pending_.insert(key);
    if (batchDepth_ > 0) return;
    // While saving fails, a write joins the pending ones and is tried with them now and then, so a
    // write every frame does not mean a failing file operation every frame.
    if (problem_.Any() && !RetryDue()) {
        Trace("failed", key);
        return;
    }
    Flush();
}

void SettingsStore::Trace(const char* step, const std::string& key, const std::string& value) const {
    if (!trace_) return;
    if (std::string_view(step) == "failed") {
        Log::Trace("settings: frame %d failed %s (%s: %s)", Time::frameCount(), key.c_str(),
                   StorageProblem::Phrase(problem_.cause()), problem_.detail().c_str());
        return;
    }
    Log::Trace("settings: frame %d %s %s%s%s", Time::frameCount(), step, key.c_str(),
               value.empty() ? "" : "=", value.c_str());
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
    values_.insert_or_assign(key, value);
    Trace("set", key, std::to_string(value));
    Changed(key);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
    Trace("set", key, "\"" + value + "\"");
    Changed(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    Trace("delete", key);
    Changed(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
    if (batchDepth_ == 0) Flush();
}

SettingsStore::Batch::Batch(SettingsStore* store) : store_(store) {
    if (store_) ++store_->batchDepth_;
}

SettingsStore::Batch::~Batch() { Commit(); }

bool SettingsStore::Batch::Commit() {
    SettingsStore* store = std::exchange(store_, nullptr);
    if (!store) return false;
    if (--store->batchDepth_ > 0) return store->PendingCount() == 0;
    if (store->PendingCount() == 0) return true;
    if (store->problem_.Any() && !store->RetryDue()) {
        for (const std::string& key : store->pending_) store->Trace("failed", key);
        return false;
    }
    return store->Flush();
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, Value>> entries(values_.begin(), values_.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

}  // namespace engine
