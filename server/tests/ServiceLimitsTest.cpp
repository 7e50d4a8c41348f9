#include <gtest/gtest.h>

#include <thread>

#include "ServiceFixture.h"

namespace {

// Limits, health and metrics are the same for both back ends, so they are tested on SQLite only, each
// on an instance with small limits of its own.
class ServiceLimitsTest : public ServiceFixture {
protected:
    std::unique_ptr<ServiceProcess> Limited(std::vector<std::string> flags) {
        std::unique_ptr<ServiceProcess> service = Start(flags);
        EXPECT_TRUE(service->Started()) << service->Stderr();
        return service;
    }
    static HttpReply Send(TestHttpClient& client, const std::string& path, const std::string& fields = "") {
        if (!client.Send("GET " + path + " HTTP/1.1\r\nHost: a\r\n" + fields + "\r\n")) return {};
        return client.Read();
    }
};

// A client over its rate is told to wait; another client (here: another address named by the proxy)
// is not held up by it.
TEST_P(ServiceLimitsTest, RequestsOverTheRateAre429WithRetryAfter) {
    const auto service = Limited({"--rate", "1", "--burst", "3", "--trust-forwarded-for"});
    const std::string board = std::string("/") + kPublic + "/pipe";
    TestHttpClient client(service->Port());
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Send(client, board, "X-Forwarded-For: 203.0.113.7\r\n").status, 200) << i;
    const HttpReply refused = Send(client, board, "X-Forwarded-For: 10.0.0.1, 203.0.113.7\r\n");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Header("Retry-After"), "1");
    EXPECT_EQ(refused.Header("Access-Control-Allow-Origin"), "*");
    // The same connection goes on, for other clients of the proxy.
    EXPECT_EQ(Send(client, board, "X-Forwarded-For: 198.51.100.2\r\n").status, 200);
    // A write refused for the rate is not stored.
    EXPECT_EQ(
        Send(client, std::string("/") + kPrivate + "/add/Late/1", "X-Forwarded-For: 203.0.113.7\r\n").status,
        429);
    EXPECT_NE(HttpGet(service->Port(), "/metrics")
                  .body.find("tindrel_leaderboard_rejected_total{reason=\"rate\"} 2"),
              std::string::npos);

    // Without a trusted proxy the header is the client's own word and changes nothing.
    const auto direct = Limited({"--rate", "1", "--burst", "2"});
    TestHttpClient other(direct->Port());
    for (const char* forwarded : {"1.1.1.1", "2.2.2.2"})
        EXPECT_EQ(Send(other, board, std::string("X-Forwarded-For: ") + forwarded + "\r\n").status, 200);
    EXPECT_EQ(Send(other, board, "X-Forwarded-For: 3.3.3.3\r\n").status, 429);
    EXPECT_EQ(Send(other, std::string("/") + kPrivate + "/add/Late/1").status, 429);
    EXPECT_EQ(
        Send(client, std::string("/") + kPublic + "/pipe-get/Late", "X-Forwarded-For: 192.0.2.9\r\n").body,
        "");
}

// One address holding its limit of connections (half-sent requests, say) cannot take more, and others
// are served meanwhile; a closed connection frees its place.
TEST_P(ServiceLimitsTest, AnAddressMayHoldOnlyItsLimitOfConnections) {
    const auto service = Limited({"--connections-per-address", "3"});
    std::vector<std::unique_ptr<TestHttpClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<TestHttpClient>(service->Port()));
        // One answer first, so the service has surely taken this connection before the next.
        ASSERT_EQ(held.back()->Get("/healthz").status, 200);
        ASSERT_TRUE(held.back()->Send("GET /" + std::string(kPublic) + "/pipe HTTP/1.1\r\nHo"));
    }
    TestHttpClient extra(service->Port());
    const HttpReply refused = extra.Read();
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Header("Connection"), "close");
    EXPECT_TRUE(extra.ClosedByServer());

    ASSERT_TRUE(held[0]->Send("st: a\r\n\r\n"));
    EXPECT_EQ(held[0]->Read().status, 200);
    held.erase(held.begin());
    // The service notices the close on its own time.
    int status = 0;
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        status = HttpGet(service->Port(), "/healthz").status;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 200);
}

TEST_P(ServiceLimitsTest, HealthAndMetricsNeedNoCode) {
    ASSERT_EQ(Write("add/Ann/5").body, "OK");
    ASSERT_EQ(Write("add/Bob/7").body, "OK");
    ASSERT_EQ(Read("pipe").status, 200);
    ASSERT_EQ(Read("pipe-get/Bad%00Name").status, 400);
    const HttpReply health = Get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "OK\n");

    const HttpReply metrics = Get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_TRUE(metrics.Header("Content-Type").starts_with("text/plain; version=0.0.4")) << metrics.head;
    for (const char* line : {
             "tindrel_leaderboard_requests_total{route=\"add\",status=\"200\"} 2\n",
             "tindrel_leaderboard_requests_total{route=\"board\",status=\"200\"} 1\n",
             "tindrel_leaderboard_requests_total{route=\"entry\",status=\"400\"} 1\n",
             "tindrel_leaderboard_requests_total{route=\"healthz\",status=\"200\"} 1\n",
             "tindrel_leaderboard_request_seconds_bucket{le=\"+Inf\"} 5\n",
             "tindrel_leaderboard_request_seconds_count 5\n",
             "tindrel_leaderboard_rejected_total{reason=\"connections\"} 0\n",
             "tindrel_leaderboard_board_entries 2\n",
             "# TYPE tindrel_leaderboard_request_seconds histogram\n",
         })
        EXPECT_NE(metrics.body.find(line), std::string::npos) << line << metrics.body;
    EXPECT_EQ(Get("/healthz/x").status, 404);
    EXPECT_EQ(Get("/metricsx").status, 404);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ServiceLimitsTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
