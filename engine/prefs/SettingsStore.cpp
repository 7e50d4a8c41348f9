#include "engine/prefs/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out another connection's checkpoint, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;

// The value column has no declared type, so SQLite keeps each value as the type it was bound with.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1;";
constexpr const char* kDeleteAll = "DELETE FROM settings;";
constexpr const char* kFindTable = "SELECT 1 FROM sqlite_schema WHERE name = 'settings';";
constexpr const char* kLoad = "SELECT key, value FROM settings;";

// Whether SQLite can work at all right now: a database in memory answers a query.
bool MemoryIsFine() {
    sqlite3* db = nullptr;
    const bool fine = sqlite3_open(":memory:", &db) == SQLITE_OK &&
                      sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr,
                                   nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return fine;
}

bool IsTransient(int code) {
    code &= 0xff;
    // A damaged file can make SQLite ask for absurd amounts of memory on every try; out of memory
    // passes only when memory is short for everything.
    if (code == SQLITE_NOMEM) return !MemoryIsFine();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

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

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    const char* trace = std::getenv("TINDREL_TRACE_SETTINGS");
    trace_ = trace && std::string_view(trace) == "1";
    // A failure here shows up as the open failing, which reports it.
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    std::string reason;
    bool transient = false;
    if (Open(reason, transient)) return;
    if (transient || !fs::exists(fs::symlink_status(path_, ec))) {
        std::fprintf(
            stderr,
            "tindrel: settings database %s could not be opened (%s); settings are not saved this session\n",
            path_.c_str(), reason.c_str());
        return;
    }
    MoveAside(reason);
}

SettingsStore::~SettingsStore() {
    Close();
    if (current_ == this) current_ = nullptr;
}

bool SettingsStore::Open(std::string& reason, bool& transient) {
    const auto fail = [&](int code, const std::string& why) {
        reason = why;
        transient = IsTransient(code);
        values_.clear();
        Close();
        return false;
    };
    const auto failDb = [&]() { return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_)); };

    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ ? failDb() : fail(rc, sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // SQLite reads a file lazily, so garbage only shows once something reads it: check before any write.
    // The full check, not quick_check: rows out of key order pass the quick one, and then a write or a
    // delete misses the row it should replace, so an old value comes back at the next start.
    std::string verdict;
    if (QueryFirst(db_, "PRAGMA integrity_check(1);", verdict) != SQLITE_ROW) return failDb();
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);

    // Nothing is written before the file has proved to be ours, so a file moved aside keeps its bytes.
    std::string unused;
    const int found = QueryFirst(db_, kFindTable, unused);
    if (found != SQLITE_ROW && found != SQLITE_DONE) return failDb();
    if (found == SQLITE_DONE && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failDb();

    sqlite3_stmt* load = nullptr;
    if (sqlite3_prepare_v2(db_, kLoad, -1, &load, nullptr) != SQLITE_OK) return failDb();
    int step;
    while ((step = sqlite3_step(load)) == SQLITE_ROW) {
        switch (sqlite3_column_type(load, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(load, 1);
                values_.insert_or_assign(ColumnText(load, 0),
                                         static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)));
                break;
            }
            case SQLITE_TEXT:
                values_.insert_or_assign(ColumnText(load, 0), ColumnText(load, 1));
                break;
            default:
                break;  // not written by us: neither an int nor a string
        }
    }
    sqlite3_finalize(load);
    if (step != SQLITE_DONE) return failDb();

    // Prepared once and kept: a table of the wrong shape fails here rather than at the first Set.
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, kUpsert, -1, keep, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDelete, -1, keep, &delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDeleteAll, -1, keep, &deleteAll_, nullptr) != SQLITE_OK)
        return failDb();

    if (sqlite3_db_readonly(db_, "main") == 1) {
        // A file we may read but not write still gives this session its values; its writes report failures.
        // One we may write whose header refuses writes (a newer SQLite wrote it) would lose every save.
        if (::access(path_.c_str(), W_OK) != 0) return true;
        return fail(SQLITE_READONLY, "its header refuses writes");
    }
    // synchronous FULL makes each commit wait for the disk, so not even a power cut undoes a Set.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return failDb();
    return true;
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
        std::fprintf(
            stderr,
            "tindrel: settings database %s is unusable (%s) and could not be moved aside (%s); settings are "
            "not saved this session\n",
            path_.c_str(), reason.c_str(), ec.message().c_str());
        return;
    }
    // The journal may hold the moved file's latest commits: it goes with its file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
    }

    std::string freshReason;
    bool transient = false;
    if (Open(freshReason, transient)) {
        std::fprintf(
            stderr,
            "tindrel: settings database %s is unusable (%s); moved it to %s and started a fresh one\n",
            path_.c_str(), reason.c_str(), aside.c_str());
    } else {
        std::fprintf(
            stderr,
            "tindrel: settings database %s is unusable (%s); moved it to %s, but a fresh one could not be "
            "started (%s); settings are not saved this session\n",
            path_.c_str(), reason.c_str(), aside.c_str(), freshReason.c_str());
    }
}

void SettingsStore::Commit(sqlite3_stmt* statement, const char* what, const std::string* key) {
    if (!statement) return;  // no database this session, said so at open
    const int rc = sqlite3_step(statement);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        failing_ = false;
        return;
    }
    // One line per run of failures: a full disk would otherwise repeat it for every write.
    if (!failing_) {
        std::fprintf(
            stderr, "tindrel: could not %s%s%s%s in %s (%s); this session keeps the change in memory\n", what,
            key ? " \"" : "", key ? key->c_str() : "", key ? "\"" : "", path_.c_str(), error.c_str());
    }
    failing_ = true;
}

void SettingsStore::Trace(const char* step, const std::string& key, const std::string& value) const {
    if (!trace_) return;
    std::fprintf(stderr, "settings: frame %d %s %s%s%s\n", Time::frameCount(), step, key.c_str(),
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
    if (!upsert_) return;
    BindKey(upsert_, key);
    sqlite3_bind_int64(upsert_, 2, value);
    Trace("set", key, std::to_string(value));
    Commit(upsert_, "save setting", &key);
    Trace("saved", key);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
    if (!upsert_) return;
    BindKey(upsert_, key);
    sqlite3_bind_text64(upsert_, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    Trace("set", key, "\"" + value + "\"");
    Commit(upsert_, "save setting", &key);
    Trace("saved", key);
}

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (!delete_) return;
    BindKey(delete_, key);
    Trace("delete", key);
    Commit(delete_, "delete setting", &key);
    Trace("deleted", key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Commit(deleteAll_, "delete all settings", nullptr);
}

}  // namespace engine
