#include <gtest/gtest.h>

#include "server/core/RequestHandler.h"
#include "server/storage/SqliteBoardStore.h"

namespace {

using leaderboard::RequestHandler;
using leaderboard::SqliteBoardStore;

// The handler alone, on an in-memory board with a clock the test moves, so equal dates can be made.
class RequestHandlerTest : public testing::Test {
protected:
    SqliteBoardStore store_{":memory:", 1};
    std::int64_t now_ = 1798027083000000;
    RequestHandler handler_{store_, "PublicCode01", "PrivateCode01", [this] { return now_; }};
};

TEST_F(RequestHandlerTest, EqualScoresGoToTheEarlierEntryThenTheSmallerName) {
    for (const char* name : {"b", "a", "c"}) {
        EXPECT_EQ(handler_.Handle(std::string("/PrivateCode01/add/") + name + "/5").body, "OK");
        if (std::string(name) == "b") now_ += 1;  // a and c are written at the same moment
    }
    EXPECT_EQ(handler_.Handle("/PublicCode01/pipe").Body(),
              "b|5|0||12/23/2026 11:58:03 AM\n"
              "a|5|0||12/23/2026 11:58:03 AM\n"
              "c|5|0||12/23/2026 11:58:03 AM\n");
    const auto board = handler_.Handle("/PublicCode01/json-date");
    EXPECT_EQ(board.contentType, "application/json");
    // Newest first: a and c share the later date, so the name decides between them.
    const size_t a = board.Body().find(R"("name":"a")"), b = board.Body().find(R"("name":"b")"),
                 c = board.Body().find(R"("name":"c")");
    EXPECT_LT(a, c);
    EXPECT_LT(c, b);
    EXPECT_NE(b, std::string::npos);
}

TEST_F(RequestHandlerTest, AnswersCarryTheirStatusAndType) {
    const auto ok = handler_.Handle("/PrivateCode01/add/x/1");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(handler_.Handle("/PrivateCode01/add/x|y/1").status, 400);
    EXPECT_EQ(handler_.Handle("/PrivateCode0/add/x/1").status, 404);
    EXPECT_EQ(handler_.Handle("").status, 404);
    EXPECT_EQ(handler_.Handle("no-slash").status, 404);
    EXPECT_EQ(handler_.Handle("/PublicCode01/pipe/a/b/c/d/e/f/g/h/i").status, 404);
}

}  // namespace
