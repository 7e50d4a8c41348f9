#include "server/core/Log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace leaderboard {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSummaryInterval = std::chrono::seconds(10);

struct LogState {
    std::mutex mutex;
    std::string last;
    unsigned long long repeats = 0;
    Clock::time_point since;
};

LogState& State() {
    static LogState state;
    return state;
}

// 1204 as "1,204".
std::string Grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return digits;
}

void PrintRepeats(LogState& state) {
    if (state.repeats == 0) return;
    std::fprintf(stderr, "tindrel_leaderboard: last message repeated %s time%s\n",
                 Grouped(state.repeats).c_str(), state.repeats == 1 ? "" : "s");
    state.repeats = 0;
}

}  // namespace

void Log(std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const Clock::time_point now = Clock::now();
    if (message == state.last) {
        if (state.repeats++ == 0) state.since = now;
        if (now - state.since >= kSummaryInterval) PrintRepeats(state);
        return;
    }
    PrintRepeats(state);
    state.last = message;
    std::fprintf(stderr, "tindrel_leaderboard: %.*s\n", static_cast<int>(message.size()), message.data());
}

void FlushLogRepeats(bool force) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.repeats > 0 && (force || Clock::now() - state.since >= kSummaryInterval)) PrintRepeats(state);
}

}  // namespace leaderboard
