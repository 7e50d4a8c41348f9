#include <gtest/gtest.h>

#include <regex>

#include "ServiceFixture.h"

namespace {

// The fixture's service on PostgreSQL, and one on SQLite beside it.
class BackendParityTest : public ServiceFixture {};

// Dates differ between two runs; everything else of an answer must not.
std::string WithoutDates(const std::string& text) {
    static const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M)");
    return std::regex_replace(text, date, "DATE");
}

// One table of requests, run in turn against both back ends: every answer the same, bad names refused
// alike on every path before they reach either database.
TEST_P(BackendParityTest, BothBackEndsAnswerEveryRequestAlike) {
    ServiceProcess sqlite(
        {"--port", "0", "--config", dir_ / "sqlite.json", "--public-code", kPublic, "--private-code",
         kPrivate, "--threads", "2", "--rate", "0", "--db", dir_ / "parity.db"},
        dir_ / "sqlite-err.txt");
    ASSERT_TRUE(sqlite.Started()) << sqlite.Stderr();
    const std::string pub = std::string("/") + kPublic + "/", priv = std::string("/") + kPrivate + "/";
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {pub + "json", 200},
        {pub + "xml", 200},
        {priv + "add/Ann/12/30/first", 200},
        {priv + "add/Bob/30/10", 200},
        {priv + "add-json/Cid/30/20/x", 200},
        {priv + "add-xml-asc/Dee/5/40/%3Cb%3E%26", 200},
        {priv + "add-quote-seconds/Eve/7/1/a%22b", 200},
        {priv + "add-pipe-date-asc/Zo%c3%ab/8", 200},
        {priv + "add/nulltest/3", 200},
        {pub + "pipe", 200},
        {pub + "json-asc", 200},
        {pub + "xml-seconds", 200},
        {pub + "quote-seconds-asc", 200},
        {pub + "json-date", 200},
        {pub + "pipe-date-asc/2", 200},
        {pub + "xml/1/2", 200},
        {pub + "quote/5/9", 200},
        {pub + "pipe-get/Ann", 200},
        {pub + "json-get/Zo%C3%AB", 200},
        {pub + "xml-get/Dee", 200},
        {pub + "quote-get/Nobody", 200},
        {pub + "json-get/Nobody", 200},
        // A name that can never be stored is refused the same way on every path.
        {pub + "pipe-get/nulltest%00garbage", 400},
        {pub + "json-get/%FF", 400},
        {pub + "xml-get/a%01b", 400},
        {pub + "quote-get/ok%7Fx", 400},
        {pub + "pipe-get/" + std::string(65, 'n'), 400},
        {priv + "delete/nulltest%00zzz", 400},
        {priv + "delete/%C3", 400},
        {priv + "delete/tab%09", 400},
        {priv + "add/%FF/5", 400},
        {priv + "add-json/nul%00/5", 400},
        {pub + "pipe-get/nulltest", 200},
        {priv + "delete/Bob", 200},
        {priv + "delete/Nobody", 200},
        {pub + "quote", 200},
        {priv + "clear", 200},
        {pub + "json", 200},
        {pub + "pipe", 200},
    };
    for (const Case& c : cases) {
        const HttpReply fromPostgres = Get(c.path);
        const HttpReply fromSqlite = HttpGet(sqlite.Port(), c.path);
        EXPECT_EQ(fromPostgres.status, c.status) << c.path << ": " << fromPostgres.body;
        EXPECT_EQ(fromSqlite.status, fromPostgres.status) << c.path;
        EXPECT_EQ(fromSqlite.Header("Content-Type"), fromPostgres.Header("Content-Type")) << c.path;
        EXPECT_EQ(WithoutDates(fromSqlite.body), WithoutDates(fromPostgres.body)) << c.path;
    }
    EXPECT_EQ(Get(pub + "pipe-get/nulltest").body, "") << "cleared";
    EXPECT_EQ(sqlite.Stop(SIGTERM), 0);
    // No request above is a storage failure, so neither service logged anything.
    EXPECT_EQ(sqlite.Stderr(), "");
    EXPECT_EQ(service_->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Postgres, BackendParityTest, testing::Values(Backend::Postgres), BackendName);

}  // namespace
