#include "server/storage/SqliteBoardStore.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace leaderboard {

namespace {

// Writers queue on SQLite's single write lock; this bounds how long one waits before its request fails.
constexpr int kBusyTimeoutMs = 5000;
// Log pages (4 KiB each) after which the checkpoint thread copies the log back into the database.
constexpr int kCheckpointFrames = 1000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard_entries("
    "name TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL, seconds INTEGER NOT NULL, "
    "text TEXT NOT NULL, date_us INTEGER NOT NULL);"
    // Holds every column, so the usual listing (highest score first) reads the index alone.
    "CREATE INDEX IF NOT EXISTS leaderboard_entries_listing "
    "ON leaderboard_entries(score DESC, date_us, name, seconds, text);";

// The higher score wins; an equal or lower one leaves the stored entry, date included, as it was.
constexpr const char* kAdd =
    "INSERT INTO leaderboard_entries(name, score, seconds, text, date_us) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(name) DO UPDATE SET score = excluded.score, seconds = excluded.seconds, "
    "text = excluded.text, date_us = excluded.date_us WHERE excluded.score > leaderboard_entries.score;";
constexpr const char* kFind =
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries WHERE name = ?1;";
constexpr const char* kRemove = "DELETE FROM leaderboard_entries WHERE name = ?1;";
constexpr const char* kClear = "DELETE FROM leaderboard_entries;";
constexpr const char* kCount = "SELECT count(*) FROM leaderboard_entries;";

// One listing per order, indexed by BoardOrder. LIMIT -1 is "no limit" in SQLite.
constexpr std::array<const char*, kBoardOrderCount> kList = {
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY score DESC, date_us ASC, name ASC LIMIT ?1 OFFSET ?2;",
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY score ASC, date_us ASC, name ASC LIMIT ?1 OFFSET ?2;",
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY seconds DESC, date_us ASC, name ASC LIMIT ?1 OFFSET ?2;",
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY seconds ASC, date_us ASC, name ASC LIMIT ?1 OFFSET ?2;",
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY date_us DESC, name ASC LIMIT ?1 OFFSET ?2;",
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries "
    "ORDER BY date_us ASC, name ASC LIMIT ?1 OFFSET ?2;",
};

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Resets and unbinds a statement when the call using it ends, however it ends.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text) {
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
        SQLITE_OK)
        Fail(db, "bind");
}

void BindInt(sqlite3* db, sqlite3_stmt* statement, int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) Fail(db, "bind");
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

BoardEntry ReadRow(sqlite3_stmt* statement) {
    BoardEntry entry;
    entry.name = ColumnText(statement, 0);
    entry.score = sqlite3_column_int64(statement, 1);
    entry.seconds = sqlite3_column_int64(statement, 2);
    entry.text = ColumnText(statement, 3);
    entry.dateMicros = sqlite3_column_int64(statement, 4);
    return entry;
}

// Runs a statement that returns no rows. A writer that meets a busy database past the busy timeout (or a
// stale read snapshot, which the busy handler does not cover) tries again a few times before giving up.
void Execute(sqlite3* db, sqlite3_stmt* statement) {
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return;
        if ((rc & 0xff) != SQLITE_BUSY || attempt == 20) Fail(db, "write");
        sqlite3_reset(statement);
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt));
    }
}

}  // namespace

struct SqliteBoardStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* dataVersion = nullptr;
    std::array<sqlite3_stmt*, kBoardOrderCount> list{};

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : {add, find, remove, clear, count, dataVersion})
            sqlite3_finalize(statement);
        for (sqlite3_stmt* statement : list) sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Fail(db, "prepare");
        return statement;
    }
};

SqliteBoardStore::SqliteBoardStore(const std::string& path, int maxConnections)
    // An in-memory database is private to its connection, so it can have only one.
    : path_(path), pool_(path == ":memory:" ? 1 : maxConnections, [this] { return Open(); }) {
    pool_.Adopt(Open());
    if (path != ":memory:") {
        watcher_ = Open();
        watcher_->dataVersion = watcher_->Prepare("PRAGMA data_version;");
        checkpointer_ = std::thread([this] { Checkpoint(); });
    }
}

SqliteBoardStore::~SqliteBoardStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_one();
    if (checkpointer_.joinable()) checkpointer_.join();
}

// Called after every commit in place of SQLite's own checkpoint, which would run inside the request.
int SqliteBoardStore::OnCommit(void* self, sqlite3*, const char*, int walFrames) {
    if (walFrames >= kCheckpointFrames) {
        auto* store = static_cast<SqliteBoardStore*>(self);
        {
            std::lock_guard lock(store->checkpointMutex_);
            store->checkpointDue_ = true;
        }
        store->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteBoardStore::Checkpoint() {
    std::unique_ptr<Connection> connection;
    try {
        connection = Open();
    } catch (const StoreError& error) {
        std::fprintf(stderr, "tindrel_leaderboard: checkpoints off: %s\n", error.what());
        return;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWanted_.wait_for(lock, std::chrono::seconds(1),
                                   [this] { return checkpointDue_ || stopping_; });
        if (stopping_) break;
        checkpointDue_ = false;
        lock.unlock();
        // Passive: copies the log back while readers and writers go on.
        int logFrames = 0, copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                           &copied);
        if (rc == SQLITE_OK && copied < logFrames) {
            // Writes made meanwhile left a tail. Copying it with this process's writers held off (a short
            // pause) lets the next write start the log afresh, so the log does not grow without end.
            std::lock_guard writing(writeMutex_);
            rc = sqlite3_wal_checkpoint_v2(connection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                           nullptr);
        }
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            std::fprintf(stderr, "tindrel_leaderboard: checkpoint: %s\n", sqlite3_errmsg(connection->db));
        lock.lock();
    }
}

std::unique_ptr<SqliteBoardStore::Connection> SqliteBoardStore::Open() {
    auto connection = std::make_unique<Connection>();
    if (sqlite3_open_v2(path_.c_str(), &connection->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        Fail(connection->db, "open");
    sqlite3* db = connection->db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // NORMAL keeps the database intact on a crash; a power cut may lose the last moment's writes.
    // The size limit shrinks the log file back after a burst of writes once it restarts.
    if (sqlite3_exec(
            db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=67108864;",
            nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, "open");
    sqlite3_wal_hook(db, &SqliteBoardStore::OnCommit, this);
    connection->add = connection->Prepare(kAdd);
    connection->find = connection->Prepare(kFind);
    connection->remove = connection->Prepare(kRemove);
    connection->clear = connection->Prepare(kClear);
    connection->count = connection->Prepare(kCount);
    for (int i = 0; i < kBoardOrderCount; ++i) connection->list[i] = connection->Prepare(kList[i]);
    return connection;
}

void SqliteBoardStore::Add(const BoardEntry& entry) {
    std::lock_guard writing(writeMutex_);
    auto connection = pool_.Acquire();
    Use add(connection->add);
    BindText(connection->db, *add, 1, entry.name);
    BindInt(connection->db, *add, 2, entry.score);
    BindInt(connection->db, *add, 3, entry.seconds);
    BindText(connection->db, *add, 4, entry.text);
    BindInt(connection->db, *add, 5, entry.dateMicros);
    Execute(connection->db, *add);
    ++memoryWrites_;
}

std::vector<BoardEntry> SqliteBoardStore::List(BoardOrder order, std::int64_t skip, std::int64_t take) {
    auto connection = pool_.Acquire();
    Use list(connection->list[static_cast<size_t>(order)]);
    BindInt(connection->db, *list, 1, take < 0 ? -1 : take);
    BindInt(connection->db, *list, 2, skip);
    std::vector<BoardEntry> entries;
    int rc;
    while ((rc = sqlite3_step(*list)) == SQLITE_ROW) entries.push_back(ReadRow(*list));
    if (rc != SQLITE_DONE) Fail(connection->db, "read");
    return entries;
}

std::optional<BoardEntry> SqliteBoardStore::Find(const std::string& name) {
    auto connection = pool_.Acquire();
    Use find(connection->find);
    BindText(connection->db, *find, 1, name);
    const int rc = sqlite3_step(*find);
    if (rc == SQLITE_ROW) return ReadRow(*find);
    if (rc != SQLITE_DONE) Fail(connection->db, "read");
    return std::nullopt;
}

void SqliteBoardStore::Remove(const std::string& name) {
    std::lock_guard writing(writeMutex_);
    auto connection = pool_.Acquire();
    Use remove(connection->remove);
    BindText(connection->db, *remove, 1, name);
    Execute(connection->db, *remove);
    ++memoryWrites_;
}

void SqliteBoardStore::Clear() {
    std::lock_guard writing(writeMutex_);
    auto connection = pool_.Acquire();
    Use clear(connection->clear);
    Execute(connection->db, *clear);
    ++memoryWrites_;
}

std::int64_t SqliteBoardStore::Count() {
    auto connection = pool_.Acquire();
    Use count(connection->count);
    if (sqlite3_step(*count) != SQLITE_ROW) Fail(connection->db, "read");
    return sqlite3_column_int64(*count, 0);
}

std::int64_t SqliteBoardStore::Version() {
    if (!watcher_) return memoryWrites_.load();
    std::lock_guard lock(versionMutex_);
    Use version(watcher_->dataVersion);
    if (sqlite3_step(*version) != SQLITE_ROW) Fail(watcher_->db, "read");
    return sqlite3_column_int64(*version, 0);
}

}  // namespace leaderboard
