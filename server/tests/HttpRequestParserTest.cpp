#include <gtest/gtest.h>

#include "server/http/HttpRequestParser.h"

namespace {

using leaderboard::HttpRequestHead;
using leaderboard::HttpRequestParser;
using State = HttpRequestHead::State;

TEST(HttpRequestParserTest, CompleteHeads) {
    struct Case {
        const char* bytes;
        const char* target;
        bool keepAlive;
        bool hasBody;
    };
    const Case cases[] = {
        {"GET /a/b HTTP/1.1\r\nHost: x\r\n\r\n", "/a/b", true, false},
        {"GET /a HTTP/1.1\nHost: x\n\n", "/a", true, false},
        {"\r\nGET /a HTTP/1.1\r\nhost:x\r\n\r\n", "/a", true, false},
        {"GET /a HTTP/1.1\r\nHost: x\r\nConnection: foo, Close\r\n\r\n", "/a", false, false},
        {"GET /a HTTP/1.0\r\n\r\n", "/a", false, false},
        {"GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "/a", true, false},
        {"GET http://h:1/p/q HTTP/1.1\r\nHost: x\r\n\r\n", "/p/q", true, false},
        {"GET http://h HTTP/1.1\r\nHost: x\r\n\r\n", "/", true, false},
        {"GET /a HTTP/1.1\r\nHost: x\r\nContent-Length: 00\r\n\r\n", "/a", true, false},
        {"PUT /a HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nhi", "/a", true, true},
        {"PUT /a HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", "/a", true, true},
    };
    for (const Case& c : cases) {
        const HttpRequestHead head = HttpRequestParser::Parse(c.bytes, 8192);
        ASSERT_EQ(head.state, State::Complete) << c.bytes;
        EXPECT_EQ(head.target, c.target) << c.bytes;
        EXPECT_EQ(head.keepAlive, c.keepAlive) << c.bytes;
        EXPECT_EQ(head.hasBody, c.hasBody) << c.bytes;
    }
    const std::string two = "GET /1 HTTP/1.1\r\nHost: x\r\n\r\nGET /2 HTTP/1.1\r\n";
    const HttpRequestHead first = HttpRequestParser::Parse(two, 8192);
    EXPECT_EQ(first.length, two.find("GET /2"));
}

TEST(HttpRequestParserTest, IncompleteAndInvalidHeads) {
    for (const char* partial : {"", "GET /a HT", "GET /a HTTP/1.1\r\nHost: x\r\n", "GET /a HTTP/1.1\r\nHo"})
        EXPECT_EQ(HttpRequestParser::Parse(partial, 8192).state, State::Incomplete) << partial;

    const std::pair<std::string, int> cases[] = {
        {"GET /a\r\n\r\n", 400},
        {"GET /a HTTP/1.1 extra\r\nHost: x\r\n\r\n", 400},
        {"G(T /a HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET a HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET ftp://h/a HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\nHost : x\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\nHost: x\r\n folded\r\n\r\n", 400},
        {"GET /a HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", 400},
        {"GET /a HTTP/3.0\r\nHost: x\r\n\r\n", 505},
        {"GET /a HTTQ/1.1\r\nHost: x\r\n\r\n", 400},
        {"GET /" + std::string(200, 'a'), 414},
        {"GET /a HTTP/1.1\r\nHost: x\r\nX: " + std::string(200, 'b'), 431},
    };
    for (const auto& [bytes, status] : cases) {
        const HttpRequestHead head = HttpRequestParser::Parse(bytes, 128);
        EXPECT_EQ(head.state, State::Invalid) << bytes;
        EXPECT_EQ(head.errorStatus, status) << bytes;
    }
}

}  // namespace
