#include "server/storage/PostgresBoardStore.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>

namespace leaderboard {

namespace {

// Serialises table creation between instances that start at the same moment; CREATE ... IF NOT EXISTS
// alone can still collide on the catalog.
constexpr const char* kSchema =
    "BEGIN; SELECT pg_advisory_xact_lock(1953066084);"
    "CREATE TABLE IF NOT EXISTS leaderboard_entries("
    "name TEXT COLLATE \"C\" PRIMARY KEY, score BIGINT NOT NULL, seconds BIGINT NOT NULL, "
    "text TEXT NOT NULL, date_us BIGINT NOT NULL);"
    // Holds every column, so the usual listing (highest score first) reads the index alone.
    "CREATE INDEX IF NOT EXISTS leaderboard_entries_listing "
    "ON leaderboard_entries(score DESC, date_us, name) INCLUDE (seconds, text);"
    "COMMIT;";

// The higher score wins in one statement, so concurrent writers from any instance cannot lose it; an
// equal or lower score leaves the stored entry as it was.
constexpr const char* kAdd =
    "INSERT INTO leaderboard_entries AS e (name, score, seconds, text, date_us) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (name) DO UPDATE SET score = EXCLUDED.score, "
    "seconds = EXCLUDED.seconds, text = EXCLUDED.text, date_us = EXCLUDED.date_us "
    "WHERE EXCLUDED.score > e.score";
constexpr const char* kFind =
    "SELECT name, score, seconds, text, date_us FROM leaderboard_entries WHERE name = $1";
constexpr const char* kRemove = "DELETE FROM leaderboard_entries WHERE name = $1";
constexpr const char* kClear = "DELETE FROM leaderboard_entries";

constexpr const char* kCount = "SELECT count(*) FROM leaderboard_entries";
// The board's version is the server's write-ahead log position: every write, from any instance, moves
// it, and it costs the writers nothing. Other writes to the server move it too, which only makes a cached
// board be read again.
constexpr const char* kVersion = "SELECT (pg_current_wal_insert_lsn() - '0/0'::pg_lsn)::bigint";

// The order of each listing, indexed by BoardOrder.
constexpr std::array<const char*, kBoardOrderCount> kOrders = {
    "score DESC, date_us ASC, name ASC",
    "score ASC, date_us ASC, name ASC",
    "seconds DESC, date_us ASC, name ASC",
    "seconds ASC, date_us ASC, name ASC",
    "date_us DESC, name ASC",
    "date_us ASC, name ASC",
};
constexpr std::array<const char*, kBoardOrderCount> kListNames = {"list0", "list1", "list2",
                                                                  "list3", "list4", "list5"};
constexpr std::array<const char*, kBoardOrderCount> kWholeNames = {"whole0", "whole1", "whole2",
                                                                   "whole3", "whole4", "whole5"};

// LIMIT NULL is "no limit".
std::string ListSql(int order) {
    return std::string("SELECT name, score, seconds, text, date_us FROM leaderboard_entries ORDER BY ") +
           kOrders[static_cast<size_t>(order)] + " LIMIT $1 OFFSET $2";
}

// The whole board, and whether no write was under way anywhere when it was read: then every write the
// version had counted is in it. One statement, so both come from the same snapshot; an empty board is
// one row of nulls.
std::string WholeSql(int order) {
    return std::string(
               "SELECT name, score, seconds, text, date_us, settled FROM "
               "(SELECT NOT EXISTS (SELECT FROM pg_snapshot_xip(pg_current_snapshot())) AS settled) s "
               "LEFT JOIN leaderboard_entries ON true ORDER BY ") +
           kOrders[static_cast<size_t>(order)];
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::int64_t Number(const PGresult* result, int row, int column) {
    const char* text = PQgetvalue(result, row, column);
    const char* end = text + PQgetlength(result, row, column);
    std::int64_t value = 0;
    std::from_chars(text, end, value);
    return value;
}

BoardEntry ReadRow(const PGresult* result, int row) {
    BoardEntry entry;
    entry.name.assign(PQgetvalue(result, row, 0), static_cast<size_t>(PQgetlength(result, row, 0)));
    entry.score = Number(result, row, 1);
    entry.seconds = Number(result, row, 2);
    entry.text.assign(PQgetvalue(result, row, 3), static_cast<size_t>(PQgetlength(result, row, 3)));
    entry.dateMicros = Number(result, row, 4);
    return entry;
}

}  // namespace

struct PostgresBoardStore::Connection {
    PGconn* conn = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { PQfinish(conn); }

    void Prepare(const char* name, const char* sql, int parameters) {
        Result result(PQprepare(conn, name, sql, parameters, nullptr));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            throw StoreError("prepare: " + Trimmed(PQerrorMessage(conn)));
    }

    // Preparing checks the table's names, so it comes after the table exists.
    void PrepareAll() {
        Prepare("add", kAdd, 5);
        Prepare("find", kFind, 1);
        Prepare("remove", kRemove, 1);
        Prepare("clear", kClear, 0);
        Prepare("count", kCount, 0);
        Prepare("version", kVersion, 0);
        for (int i = 0; i < kBoardOrderCount; ++i) {
            Prepare(kListNames[i], ListSql(i).c_str(), 2);
            Prepare(kWholeNames[i], WholeSql(i).c_str(), 0);
        }
    }
};

namespace {

using Pool = ConnectionPool<PostgresBoardStore::Connection>;

// Runs a prepared statement. A connection that broke (server restart, network) is dropped and the
// statement runs once more on a fresh one; every statement here may safely run twice.
Result Run(Pool& pool, const char* name, std::initializer_list<const char*> values) {
    const std::array<const char*, 5> empty{};
    for (int attempt = 0;; ++attempt) {
        auto connection = pool.Acquire();
        Result result(PQexecPrepared(connection->conn, name, static_cast<int>(values.size()),
                                     values.size() ? values.begin() : empty.data(), nullptr, nullptr, 0));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
        const std::string message = Trimmed(PQerrorMessage(connection->conn));
        if (PQstatus(connection->conn) == CONNECTION_OK || attempt == 1) throw StoreError(message);
        connection.Discard();
    }
}

}  // namespace

PostgresBoardStore::PostgresBoardStore(const std::string& conninfo, int maxConnections)
    : conninfo_(conninfo), pool_(maxConnections, [this] { return Open(); }) {
    std::unique_ptr<Connection> first = Connect();
    Result result(PQexec(first->conn, kSchema));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw StoreError("create table: " + Trimmed(PQerrorMessage(first->conn)));
    result.reset();
    first->PrepareAll();
    pool_.Adopt(std::move(first));
}

PostgresBoardStore::~PostgresBoardStore() = default;

std::unique_ptr<PostgresBoardStore::Connection> PostgresBoardStore::Open() const {
    std::unique_ptr<Connection> connection = Connect();
    connection->PrepareAll();
    return connection;
}

std::unique_ptr<PostgresBoardStore::Connection> PostgresBoardStore::Connect() const {
    auto connection = std::make_unique<Connection>();
    connection->conn = PQconnectdb(conninfo_.c_str());
    if (!connection->conn) throw StoreError("connect: out of memory");
    if (PQstatus(connection->conn) != CONNECTION_OK)
        throw StoreError("connect: " + Trimmed(PQerrorMessage(connection->conn)));
    if (PQsetClientEncoding(connection->conn, "UTF8") != 0)
        throw StoreError("set encoding: " + Trimmed(PQerrorMessage(connection->conn)));
    return connection;
}

void PostgresBoardStore::Add(const BoardEntry& entry) {
    const std::string score = std::to_string(entry.score);
    const std::string seconds = std::to_string(entry.seconds);
    const std::string date = std::to_string(entry.dateMicros);
    Run(pool_, "add", {entry.name.c_str(), score.c_str(), seconds.c_str(), entry.text.c_str(), date.c_str()});
}

std::vector<BoardEntry> PostgresBoardStore::List(BoardOrder order, std::int64_t skip, std::int64_t take) {
    const std::string limit = std::to_string(take);
    const std::string offset = std::to_string(skip);
    Result result = Run(pool_, kListNames[static_cast<size_t>(order)],
                        {take < 0 ? nullptr : limit.c_str(), offset.c_str()});
    const int rows = PQntuples(result.get());
    std::vector<BoardEntry> entries;
    entries.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) entries.push_back(ReadRow(result.get(), row));
    return entries;
}

std::optional<BoardEntry> PostgresBoardStore::Find(const std::string& name) {
    Result result = Run(pool_, "find", {name.c_str()});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    return ReadRow(result.get(), 0);
}

void PostgresBoardStore::Remove(const std::string& name) { Run(pool_, "remove", {name.c_str()}); }

void PostgresBoardStore::Clear() { Run(pool_, "clear", {}); }

std::int64_t PostgresBoardStore::Count() { return Number(Run(pool_, "count", {}).get(), 0, 0); }

std::int64_t PostgresBoardStore::Version() { return Number(Run(pool_, "version", {}).get(), 0, 0); }

BoardStore::Listing PostgresBoardStore::ListWhole(BoardOrder order) {
    Listing listing;
    const std::int64_t version = Version();
    Result result = Run(pool_, kWholeNames[static_cast<size_t>(order)], {});
    const int rows = PQntuples(result.get());
    listing.entries.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        if (!PQgetisnull(result.get(), row, 0)) listing.entries.push_back(ReadRow(result.get(), row));
    if (rows > 0 && PQgetvalue(result.get(), 0, 5)[0] == 't') listing.version = version;
    return listing;
}

}  // namespace leaderboard
