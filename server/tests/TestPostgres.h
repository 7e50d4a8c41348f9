#pragma once

#include <string>

// A schema of its own in the test PostgreSQL server named by TINDREL_TEST_PG (libpq key=value form), so
// tests running at the same time never see each other's board. Dropped at the end.
class TestPostgres {
public:
    // The server's connection string, or nullptr when none is set (the tests skip then).
    static const char* Server();
    static constexpr const char* kSkipReason =
        "TINDREL_TEST_PG is not set; ./run-tests starts a throwaway PostgreSQL server and sets it "
        "(or run scripts/pg-test-server.sh start)";

    TestPostgres();
    TestPostgres(const TestPostgres&) = delete;
    TestPostgres& operator=(const TestPostgres&) = delete;
    ~TestPostgres();

    // Empty when the schema could not be made; `Error()` says why.
    const std::string& Conninfo() const { return conninfo_; }
    const std::string& Error() const { return error_; }

private:
    std::string schema_;
    std::string conninfo_;
    std::string error_;
};
