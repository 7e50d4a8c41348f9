#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/core/BoardStore.h"
#include "server/storage/ConnectionPool.h"

struct sqlite3;

namespace leaderboard {

// The board in a SQLite file (write-ahead log, so readers never wait for a writer). Each worker thread
// borrows its own connection with its own prepared statements.
class SqliteBoardStore : public BoardStore {
public:
    // Opens the file, creating it and the table when missing. Throws StoreError with the reason when the
    // file cannot be used (not a database, no permission, ...); the file is never changed then.
    SqliteBoardStore(const std::string& path, int maxConnections);
    ~SqliteBoardStore() override;

    void Add(const BoardEntry& entry) override;
    std::vector<BoardEntry> List(BoardOrder order, std::int64_t skip, std::int64_t take) override;
    std::optional<BoardEntry> Find(const std::string& name) override;
    void Remove(const std::string& name) override;
    void Clear() override;
    std::int64_t Count() override;
    std::int64_t Version() override;

    struct Connection;

private:
    std::unique_ptr<Connection> Open();
    static int OnCommit(void* self, sqlite3* db, const char* name, int walFrames);
    void Checkpoint();

    std::string path_;
    // The write-ahead log is copied back into the database by a thread of its own, so no request waits
    // for that copy and its disk flush.
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
    ConnectionPool<Connection> pool_;
    // SQLite takes one writer at a time; queueing them here is fairer and quicker than its busy handler,
    // which sleeps. Writers in other processes still meet the busy handler.
    std::mutex writeMutex_;
    // A connection that only watches: SQLite changes its data_version whenever any other connection, in
    // this process or another, commits. An in-memory board has no other process, so it counts instead.
    std::mutex versionMutex_;
    std::unique_ptr<Connection> watcher_;
    std::atomic<std::int64_t> memoryWrites_{0};
};

}  // namespace leaderboard
