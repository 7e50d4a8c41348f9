#pragma once

#include <memory>
#include <string>

#include "server/core/BoardStore.h"
#include "server/storage/ConnectionPool.h"

namespace leaderboard {

// The board in a PostgreSQL database, through a pool of libpq connections. Writes are single upserts,
// so several service instances can share one database.
class PostgresBoardStore : public BoardStore {
public:
    // Connects once and creates the table when missing; throws StoreError with the server's reason.
    PostgresBoardStore(const std::string& conninfo, int maxConnections);
    ~PostgresBoardStore() override;

    void Add(const BoardEntry& entry) override;
    std::vector<BoardEntry> List(BoardOrder order, std::int64_t skip, std::int64_t take) override;
    std::optional<BoardEntry> Find(const std::string& name) override;
    void Remove(const std::string& name) override;
    void Clear() override;
    std::int64_t Count() override;
    std::int64_t Version() override;
    // Kept only when no write was under way at the moment of reading: the log position moves before a
    // transaction commits, so a writer still in flight could otherwise go unseen.
    Listing ListWhole(BoardOrder order) override;

    struct Connection;

private:
    std::unique_ptr<Connection> Connect() const;
    std::unique_ptr<Connection> Open() const;

    std::string conninfo_;
    ConnectionPool<Connection> pool_;
};

}  // namespace leaderboard
