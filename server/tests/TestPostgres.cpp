#include "TestPostgres.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

// Runs one statement of the test's own (never with outside input); the error text, empty on success.
std::string Execute(const std::string& conninfo, const std::string& sql) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* result = PQexec(conn, ("SET client_min_messages = warning; " + sql).c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQerrorMessage(conn);
        PQclear(result);
    }
    PQfinish(conn);
    return error;
}

}  // namespace

const char* TestPostgres::Server() {
    const char* server = std::getenv("TINDREL_TEST_PG");
    return server && *server ? server : nullptr;
}

TestPostgres::TestPostgres() {
    static std::atomic<int> counter{0};
    schema_ = "test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    const char* server = Server();
    if (!server) {
        error_ = kSkipReason;
        return;
    }
    error_ = Execute(server, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
    if (error_.empty()) conninfo_ = std::string(server) + " options='-csearch_path=" + schema_ + "'";
}

TestPostgres::~TestPostgres() {
    if (const char* server = Server(); server && !conninfo_.empty())
        Execute(server, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
}
