#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/NetFixture.h"
#include "engine/net/TestHttpServer.h"

namespace {

using engine::HttpRequest;
using Result = engine::HttpRequest::Result;

class HttpRequestTest : public NetFixture {};

TestHttpServer::Answer Route(const std::string& path) {
    if (path == "/hello") return {200, "hi there\nsecond line"};
    if (path == "/missing") return {404, "no such page"};
    if (path == "/broken") return {500, "oops"};
    if (path == "/slow") return {200, "late", true};
    if (path == "/garbage") return {0, "this is not HTTP at all\r\n\r\n", false, true};
    if (path == "/big") return {200, std::string(2000, 'x')};
    if (path == "/gzip") {
        // "the whole board\n", gzip-compressed, as a service sends it to a client that asked for it.
        const std::string packed(
            "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x2b\xc9\x48\x55\x28\xcf\xc8\xcf\x49\x55\x48\xca\x4f\x2c"
            "\x4a\xe1\x02\x00\x3e\x17\x66\xcd\x10\x00\x00\x00",
            36);
        return {0,
                "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                    std::to_string(packed.size()) + "\r\nConnection: close\r\n\r\n" + packed,
                false, true};
    }
    return {200, ""};
}

// Each answer kind ends in its result, with its status and body, calling back once, on the main
// thread, a frame or more after it was sent.
TEST_F(HttpRequestTest, AnswersEndInTheirResults) {
    TestHttpServer server(Route);
    const struct {
        const char* path;
        Result result;
        long code;
        const char* text;
    } cases[] = {
        {"hello", Result::Success, 200, "hi there\nsecond line"},
        {"empty", Result::Success, 200, ""},
        {"gzip", Result::Success, 200, "the whole board\n"},
        {"missing", Result::ProtocolError, 404, "no such page"},
        {"broken", Result::ProtocolError, 500, "oops"},
        {"garbage", Result::ConnectionError, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = HttpRequest::Get(server.BaseUrl() + c.path);
        int calls = 0;
        std::thread::id caller;
        request->SetOnComplete([&](HttpRequest&) {
            ++calls;
            caller = std::this_thread::get_id();
        });
        request->Send();
        EXPECT_EQ(request->result(), Result::InProgress);
        ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), c.result);
        if (c.code) {
            EXPECT_EQ(request->responseCode(), c.code);
        }
        if (c.text) {
            EXPECT_EQ(request->text(), c.text);
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(caller, std::this_thread::get_id());
        EXPECT_EQ(client_->activeCount(), 0u);
    }
}

TEST_F(HttpRequestTest, NobodyListeningIsAConnectionError) {
    auto request =
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/x");
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
}

// A slow answer keeps the request in progress, frame after frame; aborting ends it without its
// callback, and the answer that comes later changes nothing.
TEST_F(HttpRequestTest, ASlowAnswerStaysInProgressUntilAborted) {
    TestHttpServer server(Route);
    auto request = HttpRequest::Get(server.BaseUrl() + "slow");
    bool called = false;
    request->SetOnComplete([&](HttpRequest&) { called = true; });
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return server.Paths().size() == 1; }));
    Step(30);
    EXPECT_EQ(request->result(), Result::InProgress);
    request->Abort();
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(client_->activeCount(), 0u);
    server.Release();
    Step(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(request->result(), Result::ConnectionError);
}

// A request whose handle is dropped right after sending still reaches the server and is let go.
TEST_F(HttpRequestTest, AFireAndForgetRequestStillGoesOut) {
    TestHttpServer server(Route);
    HttpRequest::Get(server.BaseUrl() + "add/Big+Tank/6", false)->Send();
    EXPECT_EQ(client_->activeCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return client_->activeCount() == 0; }));
    ASSERT_EQ(server.Paths().size(), 1u);
    EXPECT_EQ(server.Paths()[0], "/add/Big+Tank/6");
}

TEST_F(HttpRequestTest, AnAnswerOverTheLimitIsADataError) {
    TestHttpServer server(Route);
    auto request = HttpRequest::Get(server.BaseUrl() + "big");
    request->SetMaxBodyBytes(1000);
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), Result::DataProcessingError);
}

TEST_F(HttpRequestTest, OnlyWebAddressesAreFetched) {
    auto request = HttpRequest::Get("file:///etc/passwd");
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpRequestTest, WithoutAClientARequestFailsAtOnce) {
    engine_->RemoveSystem(client_.get());
    client_.reset();
    auto request = HttpRequest::Get("http://127.0.0.1:1/x");
    bool called = false;
    request->SetOnComplete([&](HttpRequest& r) { called = r.result() == Result::ConnectionError; });
    request->Send();
    EXPECT_TRUE(called);
}

// The client going away aborts what is still under way; the requests read as failed.
TEST_F(HttpRequestTest, StoppingTheClientAbortsRequestsUnderWay) {
    TestHttpServer server(Route);
    auto request = HttpRequest::Get(server.BaseUrl() + "slow");
    request->Send();
    ASSERT_TRUE(StepUntil([&] { return server.Paths().size() == 1; }));
    engine_->RemoveSystem(client_.get());
    client_.reset();
    EXPECT_EQ(request->result(), Result::ConnectionError);
    client_ = std::make_unique<engine::HttpClient>();
    engine_->AddSystem(client_.get());
}

}  // namespace
