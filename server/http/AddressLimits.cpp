#include "server/http/AddressLimits.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace leaderboard {

namespace {

constexpr std::size_t kPruneAbove = 4096;

}  // namespace

AddressLimits::Shard& AddressLimits::ShardOf(const std::string& address) {
    return shards_[std::hash<std::string>{}(address) % shards_.size()];
}

bool AddressLimits::OpenConnection(const std::string& address) {
    Shard& shard = ShardOf(address);
    std::lock_guard lock(shard.mutex);
    State& state = shard.states[address];
    if (options_.maxConnections > 0 && state.connections >= options_.maxConnections) return false;
    ++state.connections;
    return true;
}

void AddressLimits::CloseConnection(const std::string& address) {
    Shard& shard = ShardOf(address);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.states.find(address);
    if (found == shard.states.end()) return;
    if (found->second.connections > 0) --found->second.connections;
    if (found->second.connections == 0 && !found->second.rated) shard.states.erase(found);
}

int AddressLimits::TakeRequest(const std::string& address, Clock::time_point now) {
    if (options_.ratePerSecond <= 0) return 0;
    Shard& shard = ShardOf(address);
    std::lock_guard lock(shard.mutex);
    if (shard.states.size() > std::max(kPruneAbove, shard.pruneAt)) Prune(shard, now);
    State& state = shard.states[address];
    const double burst = std::max(options_.burst, 1.0);
    if (!state.rated) {
        state.rated = true;
        state.tokens = burst;
    } else {
        const double elapsed = std::chrono::duration<double>(now - state.refilled).count();
        state.tokens = std::min(burst, state.tokens + elapsed * options_.ratePerSecond);
    }
    state.refilled = now;
    if (state.tokens >= 1) {
        state.tokens -= 1;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1 - state.tokens) / options_.ratePerSecond)));
}

void AddressLimits::Prune(Shard& shard, Clock::time_point now) {
    const double burst = std::max(options_.burst, 1.0);
    std::erase_if(shard.states, [&](const auto& item) {
        const State& state = item.second;
        if (state.connections > 0) return false;
        const double elapsed = std::chrono::duration<double>(now - state.refilled).count();
        return !state.rated || state.tokens + elapsed * options_.ratePerSecond >= burst;
    });
    shard.pruneAt = 2 * shard.states.size();
}

std::size_t AddressLimits::AddressCount() {
    std::size_t count = 0;
    for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        count += shard.states.size();
    }
    return count;
}

}  // namespace leaderboard
