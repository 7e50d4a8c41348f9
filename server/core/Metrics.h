#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "server/core/Route.h"

namespace leaderboard {

// Counters for GET /metrics, updated by every worker without locks.
class Metrics {
public:
    enum class Rejection { Rate, Connections };

    void Record(Route route, int status, double seconds);
    void Reject(Rejection reason);

    // The Prometheus text format; `boardSize` is the board's entry count, or below 0 when unknown.
    std::string Render(std::int64_t boardSize) const;

private:
    // The statuses the service gives; anything else counts under the last slot as "other".
    static constexpr std::array<int, 12> kStatuses = {200, 204, 400, 404, 405, 414,
                                                      429, 431, 500, 503, 505, 0};
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    std::array<std::array<std::atomic<std::uint64_t>, kStatuses.size()>, kRouteCount> requests_{};
    std::array<std::atomic<std::uint64_t>, kBuckets.size() + 1> latency_{};  // the last is +Inf
    std::atomic<std::uint64_t> latencyMicros_{0};
    std::array<std::atomic<std::uint64_t>, 2> rejected_{};
};

}  // namespace leaderboard
