#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace leaderboard {

// The head of one HTTP/1.x request (request line and header fields), parsed from the start of a buffer.
struct HttpRequestHead {
    enum class State {
        Incomplete,  // the head has not fully arrived yet
        Complete,
        Invalid,  // answer `errorStatus` and close the connection
    };

    State state = State::Incomplete;
    int errorStatus = 0;
    std::size_t length = 0;  // bytes of the buffer the head took, blank line included
    std::string method;
    std::string target;  // always a path ("/..."), also when the request named a whole address
    bool keepAlive = false;
    bool hasBody = false;      // Content-Length above 0 or a Transfer-Encoding
    bool acceptsGzip = false;  // Accept-Encoding names gzip (or *) without q=0
    std::string forwardedFor;  // the last address of the last X-Forwarded-For field, as given
};

class HttpRequestParser {
public:
    // `maxHeadBytes` bounds the head: a longer request line answers 414, longer header fields 431.
    static HttpRequestHead Parse(std::string_view buffer, std::size_t maxHeadBytes);
};

}  // namespace leaderboard
