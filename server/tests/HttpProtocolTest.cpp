#include <gtest/gtest.h>

#include <zlib.h>

#include <thread>

#include "ServiceFixture.h"

namespace {

// The HTTP side is the same for both back ends, so it is tested on SQLite only.
class HttpProtocolTest : public ServiceFixture {};

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return "<no zlib>";
    std::string out;
    char chunk[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? out : "<not gzip>";
}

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

// Browser games read the board from pages of other origins: every answer, failures too, allows that,
// and a preflight is answered without touching the board.
TEST_P(HttpProtocolTest, EveryAnswerLetsBrowsersReadIt) {
    const std::string board = std::string("/") + kPublic + "/json";
    const std::pair<std::string, int> cases[] = {
        {"GET " + board + " HTTP/1.1\r\nHost: a\r\nOrigin: http://game.example\r\n\r\n", 200},
        {"GET /" + std::string(kPublic) + "/pipe-get/a%01b HTTP/1.1\r\nHost: a\r\n\r\n", 400},
        {"GET /nothing/here HTTP/1.1\r\nHost: a\r\n\r\n", 404},
        {"PUT " + board + " HTTP/1.1\r\nHost: a\r\n\r\n", 405},
        {"GARBAGE\r\n\r\n", 400},
        {"OPTIONS " + board +
             " HTTP/1.1\r\nHost: a\r\nOrigin: http://game.example\r\n"
             "Access-Control-Request-Method: GET\r\n\r\n",
         204},
    };
    for (const auto& [request, status] : cases) {
        TestHttpClient client(Port());
        ASSERT_TRUE(client.Send(request));
        const HttpReply reply = client.Read();
        EXPECT_EQ(reply.status, status) << request.substr(0, 40);
        EXPECT_EQ(reply.Header("Access-Control-Allow-Origin"), "*") << request.substr(0, 40);
        if (status == 204) {
            EXPECT_NE(reply.Header("Access-Control-Allow-Methods").find("GET"), std::string::npos);
            EXPECT_EQ(reply.body, "");
        }
    }
}

// HEAD tells a client the size and type of an answer without its body, on a connection that goes on;
// on a write path it writes nothing.
TEST_P(HttpProtocolTest, HeadAnswersLikeGetWithoutBodyAndNeverWrites) {
    ASSERT_EQ(Write("add/Ann/5").body, "OK");
    TestHttpClient client(Port());
    for (const char* command : {"pipe", "json-get/Ann", "xml/0/1"}) {
        const HttpReply get = client.Get(std::string("/") + kPublic + "/" + command);
        ASSERT_TRUE(
            client.Send(std::string("HEAD /") + kPublic + "/" + command + " HTTP/1.1\r\nHost: a\r\n\r\n"));
        const HttpReply head = client.Read(true);
        EXPECT_EQ(head.status, 200) << command;
        EXPECT_EQ(head.Header("Content-Length"), std::to_string(get.body.size())) << command;
        EXPECT_EQ(head.Header("Content-Type"), get.Header("Content-Type")) << command;
    }
    ASSERT_TRUE(client.Send(std::string("HEAD /") + kPrivate + "/add/Bob/9 HTTP/1.1\r\nHost: a\r\n\r\n"));
    const HttpReply write = client.Read(true);
    EXPECT_EQ(write.status, 405);
    EXPECT_EQ(write.Header("Allow"), "GET");
    EXPECT_EQ(client.Get(std::string("/") + kPublic + "/pipe-get/Bob").body, "");
}

// A client that takes gzip gets large answers compressed (the whole board from the cache); one that
// refuses it, or a small answer, goes plain.
TEST_P(HttpProtocolTest, LargeAnswersAreCompressedForClientsThatAcceptIt) {
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Write("add/player" + std::to_string(i) + "/" + std::to_string(i * 37) + "/3/gg").body,
                  "OK");
    const std::string plain = Board();
    struct Case {
        std::string path;
        std::string acceptEncoding;
        bool compressed;
    };
    const std::string pub = std::string("/") + kPublic;
    const Case cases[] = {
        {pub + "/pipe", "gzip", true},
        {pub + "/pipe", "deflate, gzip;q=0.5", true},
        {pub + "/pipe", "*", true},
        {pub + "/pipe", "gzip;q=0", false},
        {pub + "/pipe", "br", false},
        {pub + "/pipe/0/50", "gzip", true},  // compressed as it goes
        {pub + "/pipe/0/2", "gzip", false},  // too small to gain
        {pub + "/pipe-get/player1", "gzip", false},
    };
    for (const Case& c : cases) {
        TestHttpClient client(Port());
        ASSERT_TRUE(client.Send("GET " + c.path +
                                " HTTP/1.1\r\nHost: a\r\nAccept-Encoding: " + c.acceptEncoding + "\r\n\r\n"));
        const HttpReply reply = client.Read();
        ASSERT_EQ(reply.status, 200) << c.path;
        EXPECT_EQ(reply.Header("Content-Encoding"), c.compressed ? "gzip" : "")
            << c.path << " " << c.acceptEncoding;
        const std::string body = c.compressed ? Gunzip(reply.body) : reply.body;
        EXPECT_EQ(body, HttpGet(Port(), c.path).body) << c.path;
        if (c.compressed) {
            EXPECT_LT(reply.body.size(), body.size() / 2) << c.path;
        }
    }
    EXPECT_EQ(Gunzip(HttpGet(Port(), pub + "/pipe").body), "<not gzip>") << "plain unless asked";
    EXPECT_EQ(PipeColumn(plain).size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, HttpProtocolTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
