#include "server/core/Metrics.h"

#include <cstdio>

namespace leaderboard {

void Metrics::Record(Route route, int status, double seconds) {
    size_t slot = kStatuses.size() - 1;
    for (size_t i = 0; i + 1 < kStatuses.size(); ++i)
        if (kStatuses[i] == status) slot = i;
    requests_[static_cast<size_t>(route)][slot].fetch_add(1, std::memory_order_relaxed);
    size_t bucket = kBuckets.size();
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) {
            bucket = i;
            break;
        }
    latency_[bucket].fetch_add(1, std::memory_order_relaxed);
    latencyMicros_.fetch_add(static_cast<std::uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

void Metrics::Reject(Rejection reason) { rejected_[static_cast<size_t>(reason)].fetch_add(1); }

std::string Metrics::Render(std::int64_t boardSize) const {
    std::string out;
    char line[160];
    out +=
        "# HELP tindrel_leaderboard_requests_total Requests answered, by route and status.\n"
        "# TYPE tindrel_leaderboard_requests_total counter\n";
    for (int route = 0; route < kRouteCount; ++route)
        for (size_t i = 0; i < kStatuses.size(); ++i) {
            const std::uint64_t count =
                requests_[static_cast<size_t>(route)][i].load(std::memory_order_relaxed);
            if (count == 0) continue;
            const std::string status = kStatuses[i] ? std::to_string(kStatuses[i]) : "other";
            std::snprintf(
                line, sizeof line, "tindrel_leaderboard_requests_total{route=\"%s\",status=\"%s\"} %llu\n",
                RouteName(static_cast<Route>(route)), status.c_str(), static_cast<unsigned long long>(count));
            out += line;
        }
    out +=
        "# HELP tindrel_leaderboard_request_seconds Time from a request's arrival to its answer.\n"
        "# TYPE tindrel_leaderboard_request_seconds histogram\n";
    std::uint64_t cumulative = 0;
    for (size_t i = 0; i <= kBuckets.size(); ++i) {
        cumulative += latency_[i].load(std::memory_order_relaxed);
        if (i < kBuckets.size())
            std::snprintf(line, sizeof line, "tindrel_leaderboard_request_seconds_bucket{le=\"%g\"} %llu\n",
                          kBuckets[i], static_cast<unsigned long long>(cumulative));
        else
            std::snprintf(line, sizeof line, "tindrel_leaderboard_request_seconds_bucket{le=\"+Inf\"} %llu\n",
                          static_cast<unsigned long long>(cumulative));
        out += line;
    }
    std::snprintf(
        line, sizeof line,
        "tindrel_leaderboard_request_seconds_sum %.6f\ntindrel_leaderboard_request_seconds_count %llu\n",
        static_cast<double>(latencyMicros_.load(std::memory_order_relaxed)) / 1e6,
        static_cast<unsigned long long>(cumulative));
    out += line;
    out +=
        "# HELP tindrel_leaderboard_rejected_total Requests and connections refused by the per-address "
        "limits.\n# TYPE tindrel_leaderboard_rejected_total counter\n";
    std::snprintf(line, sizeof line,
                  "tindrel_leaderboard_rejected_total{reason=\"rate\"} %llu\n"
                  "tindrel_leaderboard_rejected_total{reason=\"connections\"} %llu\n",
                  static_cast<unsigned long long>(rejected_[0].load()),
                  static_cast<unsigned long long>(rejected_[1].load()));
    out += line;
    if (boardSize >= 0) {
        out +=
            "# HELP tindrel_leaderboard_board_entries Entries on the board.\n"
            "# TYPE tindrel_leaderboard_board_entries gauge\n";
        out += "tindrel_leaderboard_board_entries " + std::to_string(boardSize) + "\n";
    }
    return out;
}

}  // namespace leaderboard
