// The head of an HTTP request as the leaderboard service reads it off a socket: any bytes. A head the
// parser takes must lie within what arrived and name a path.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "server/http/HttpRequestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using leaderboard::HttpRequestHead;
    const std::string_view buffer(reinterpret_cast<const char*>(data), size);
    const HttpRequestHead head = leaderboard::HttpRequestParser::Parse(buffer, 1024);
    if (head.state == HttpRequestHead::State::Complete) {
        if (head.length == 0 || head.length > size) fuzz::Fail("a head longer than the bytes that came");
        if (head.target.empty() || head.target.front() != '/') fuzz::Fail("a target that is not a path");
    }
    if (head.state == HttpRequestHead::State::Invalid && (head.errorStatus < 400 || head.errorStatus > 599))
        fuzz::Fail("refused without an error status");
    return 0;
}
