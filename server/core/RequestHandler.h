#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "server/core/BoardStore.h"
#include "server/core/Response.h"

namespace leaderboard {

// Turns a request path into the board's answer; no sockets involved, so tests and fuzzers call it directly.
// Reads need the public code as the first path segment and writes the private one; any other path is
// 404 and changes nothing. Safe to call from several threads when the store is.
class RequestHandler {
public:
    // Microseconds since the Unix epoch; the system clock unless a test gives its own.
    using Clock = std::function<std::int64_t()>;

    RequestHandler(BoardStore& store, std::string publicCode, std::string privateCode, Clock clock = {});

    // `target` is the request target as sent: "/<code>/<command>/..." with percent-escaped segments, an
    // optional trailing "/" and an optional query, which is ignored.
    Response Handle(std::string_view target) const;

private:
    Response Read(std::string_view command, std::span<const std::string_view> args) const;
    Response Write(std::string_view command, std::span<const std::string_view> args) const;
    Response Add(std::string_view command, std::span<const std::string_view> args) const;

    BoardStore& store_;
    std::string publicCode_;
    std::string privateCode_;
    Clock clock_;
};

}  // namespace leaderboard
