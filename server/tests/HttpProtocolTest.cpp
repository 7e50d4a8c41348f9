#include <gtest/gtest.h>

#include <thread>

#include "ServiceFixture.h"

namespace {

// The HTTP side is the same for both back ends, so it is tested on SQLite only.
class HttpProtocolTest : public ServiceFixture {};

TEST_P(HttpProtocolTest, MalformedAndUnsupportedRequestsGetTheirStatusAndClose) {
    const std::string board = std::string("/") + kPublic + "/pipe";
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"POST " + board + " HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc", 405},
        {"DELETE " + board + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", 405},
        {"GET " + board + " HTTP/1.1\r\n\r\n", 400},  // HTTP/1.1 needs a Host
        {"GARBAGE\r\n\r\n", 400},
        {"GET  " + board + " HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET pipe HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET " + board + " HTTP/1.1\r\nHost: a\r\nBad Header: x\r\n\r\n", 400},
        {"GET " + board + " HTTP/1.1\r\nHost: a\r\nContent-Length: 5\r\n\r\nhello", 400},
        {"GET " + board + " HTTP/2.0\r\nHost: a\r\n\r\n", 505},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: a\r\n\r\n", 414},
        {"GET " + board + " HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(9000, 'b') + "\r\n\r\n", 431},
    };
    for (const Case& c : cases) {
        TestHttpClient client(Port());
        ASSERT_TRUE(client.Send(c.request));
        const HttpReply reply = client.Read();
        EXPECT_EQ(reply.status, c.status) << c.request.substr(0, 60);
        if (c.status == 405) {
            EXPECT_EQ(reply.Header("Allow"), "GET, HEAD, OPTIONS");
        }
        EXPECT_TRUE(client.ClosedByServer()) << c.request.substr(0, 60);
    }
}

TEST_P(HttpProtocolTest, KeepAliveServesManyRequestsOnOneConnection) {
    TestHttpClient client(Port());
    for (int i = 0; i < 200; ++i) {
        const HttpReply reply = client.Get(std::string("/") + kPrivate + "/add/k" + std::to_string(i % 7) +
                                           "/" + std::to_string(i));
        ASSERT_EQ(reply.status, 200) << i;
        ASSERT_EQ(reply.body, "OK");
    }
    // Absolute-form targets, as proxies send them, name the same path.
    ASSERT_TRUE(client.Send(std::string("GET http://127.0.0.1/") + kPublic +
                            "/pipe/0/1 HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_TRUE(client.Read().body.starts_with("k3|199|"));
}

TEST_P(HttpProtocolTest, PipelinedRequestsAreAnsweredInOrder) {
    TestHttpClient client(Port());
    std::string batch;
    for (int i = 0; i < 20; ++i)
        batch += std::string("GET /") + kPrivate + "/add/p" + std::to_string(i) + "/" + std::to_string(i) +
                 " HTTP/1.1\r\nHost: a\r\n\r\n";
    batch += std::string("GET /") + kPublic + "/pipe/0/1 HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";
    ASSERT_TRUE(client.Send(batch));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(client.Read().body, "OK") << i;
    const HttpReply last = client.Read();
    EXPECT_TRUE(last.body.starts_with("p19|19|")) << last.body;
    EXPECT_EQ(last.Header("Connection"), "close");
    EXPECT_TRUE(client.ClosedByServer());
}

TEST_P(HttpProtocolTest, Http10ClosesUnlessAskedToKeepAlive) {
    const std::string target = std::string("/") + kPublic + "/pipe";
    TestHttpClient closing(Port());
    ASSERT_TRUE(closing.Send("GET " + target + " HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(closing.Read().status, 200);
    EXPECT_TRUE(closing.ClosedByServer());

    TestHttpClient kept(Port());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kept.Send("GET " + target + " HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"));
        EXPECT_EQ(kept.Read().status, 200);
    }
}

TEST_P(HttpProtocolTest, ManyClientsAtOnce) {
    constexpr int kClients = 300;
    std::vector<std::unique_ptr<TestHttpClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<TestHttpClient>(Port()));
        ASSERT_TRUE(clients.back()->Connected()) << i;
    }
    // Every connection is open before any is answered; each then makes a write and a read.
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 10; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < kClients; i += 10) {
                TestHttpClient& client = *clients[static_cast<size_t>(i)];
                if (client.Get(std::string("/") + kPrivate + "/add/c" + std::to_string(i) + "/1").body ==
                        "OK" &&
                    client.Get(std::string("/") + kPublic + "/pipe-get/c" + std::to_string(i)).status == 200)
                    ++answered;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(answered.load(), kClients);
    EXPECT_EQ(PipeColumn(Board()).size(), static_cast<size_t>(kClients));
}

TEST_P(HttpProtocolTest, QueryStringsAreIgnored) {
    ASSERT_EQ(Write("add/Q/3?cache=1").body, "OK");
    EXPECT_TRUE(Read("pipe?x=y").body.starts_with("Q|3|"));
}

INSTANTIATE_TEST_SUITE_P(Sqlite, HttpProtocolTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
