#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "server/core/BoardFormat.h"
#include "server/core/BoardStore.h"
#include "server/core/Metrics.h"
#include "server/core/Response.h"

namespace leaderboard {

class BoardCache;

// Turns a request path into the board's answer; no sockets involved, so tests and fuzzers call it directly.
// Reads need the public code as the first path segment and writes the private one; "/healthz" and
// "/metrics" need none. Any other path is 404 and changes nothing. Whole-board reads are answered from a
// cache kept until the next write. Safe to call from several threads when the store is.
class RequestHandler {
public:
    // Microseconds since the Unix epoch; the system clock unless a test gives its own.
    using Clock = std::function<std::int64_t()>;

    // `metrics`, when given, is what GET /metrics shows.
    RequestHandler(BoardStore& store, std::string publicCode, std::string privateCode, Clock clock = {},
                   const Metrics* metrics = nullptr);
    ~RequestHandler();

    // `target` is the request target as sent: "/<code>/<command>/..." with percent-escaped segments, an
    // optional trailing "/" and an optional query, which is ignored. `head`: a HEAD request, which reads
    // like a GET but never writes.
    Response Handle(std::string_view target, bool head = false) const;

private:
    Response Service(std::string_view name) const;
    Response Read(std::string_view command, std::span<const std::string_view> args) const;
    Response WholeBoard(BoardFormat::Kind format, BoardOrder order, Route route) const;
    Response Write(std::string_view command, std::span<const std::string_view> args) const;
    Response Add(std::string_view command, std::span<const std::string_view> args) const;

    BoardStore& store_;
    std::string publicCode_;
    std::string privateCode_;
    Clock clock_;
    const Metrics* metrics_;
    std::unique_ptr<BoardCache> cache_;
};

}  // namespace leaderboard
