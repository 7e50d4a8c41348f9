#include <gtest/gtest.h>

#include <string>

#include "engine/core/TestReplayTap.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NetFixture.h"
#include "engine/net/TestHttpServer.h"

namespace {

using engine::HttpAnswer;
using engine::HttpRequest;
using Result = engine::HttpRequest::Result;

class HttpReplayTest : public NetFixture {};

// Recording, every finished request is told with its number, its result and what the game saw of it.
TEST_F(HttpReplayTest, ARecordingHearsEachAnswerWithItsRequestsNumber) {
    TestHttpServer server([](const std::string& path) {
        return path == "/hello" ? TestHttpServer::Answer{200, "hi"} : TestHttpServer::Answer{404, "no"};
    });
    TestReplayTap tap(false);
    auto hello = HttpRequest::Get(server.BaseUrl() + "hello");
    auto missing = HttpRequest::Get(server.BaseUrl() + "missing");
    hello->Send();
    missing->Send();
    ASSERT_TRUE(StepUntil([&] { return hello->isDone() && missing->isDone(); }));
    ASSERT_EQ(tap.heard.size(), 2u);
    for (const HttpAnswer& a : tap.heard) {
        EXPECT_FALSE(a.atSend);
        if (a.request == 1) {
            EXPECT_EQ(a.result, static_cast<uint8_t>(Result::Success));
            EXPECT_EQ(a.body, "hi");
        } else {
            EXPECT_EQ(a.request, 2u);
            EXPECT_EQ(a.result, static_cast<uint8_t>(Result::ProtocolError));
            EXPECT_EQ(a.code, 404);
        }
    }
}

// Playing, a request never reaches the network: it waits for its recorded answer's frame and ends as
// recorded, body included (the address here answers nothing at all); one that ended inside Send when
// recorded ends there again.
TEST_F(HttpReplayTest, APlaybackAnswersFromTheRecordingInItsFrame) {
    TestReplayTap tap(true);
    tap.due.push_back({4, HttpAnswer{1, static_cast<uint8_t>(Result::Success), 200, false, "recorded", ""}});
    tap.due.push_back(
        {0, HttpAnswer{2, static_cast<uint8_t>(Result::ConnectionError), 0, true, "", "refused"}});
    auto first = HttpRequest::Get("http://127.0.0.1:1/board");
    auto second = HttpRequest::Get("http://127.0.0.1:1/board");
    int calls = 0;
    first->SetOnComplete([&](HttpRequest&) { ++calls; });
    first->Send();
    second->Send();
    EXPECT_EQ(second->result(), Result::ConnectionError);
    EXPECT_EQ(second->error(), "refused");
    Step(3);
    EXPECT_EQ(first->result(), Result::InProgress);
    Step();
    EXPECT_EQ(first->result(), Result::Success);
    EXPECT_EQ(first->responseCode(), 200);
    EXPECT_EQ(first->text(), "recorded");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_->activeCount(), 0u);
}

}  // namespace
