#pragma once

namespace leaderboard {

// What kind of request an answer belongs to, for the metrics.
enum class Route { Board, Entry, Add, Delete, Clear, Health, Metrics, Preflight, Other };

inline constexpr int kRouteCount = 9;

inline const char* RouteName(Route route) {
    constexpr const char* kNames[kRouteCount] = {"board",   "entry",   "add",       "delete", "clear",
                                                 "healthz", "metrics", "preflight", "other"};
    return kNames[static_cast<int>(route)];
}

}  // namespace leaderboard
