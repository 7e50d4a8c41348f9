#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace leaderboard {

// Per-address limits shared by every worker: how many connections an address may hold open, and a
// token bucket for its request rate (`ratePerSecond` tokens a second, up to `burst` saved up).
// A limit of 0 is no limit.
class AddressLimits {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        double ratePerSecond = 50;
        double burst = 100;
        std::size_t maxConnections = 64;
    };

    explicit AddressLimits(Options options) : options_(options) {}

    // False when the address already holds its limit of connections; true ones must be closed again.
    bool OpenConnection(const std::string& address);
    void CloseConnection(const std::string& address);
    // 0 when a request may go ahead (and takes its token), else the whole seconds until one may.
    int TakeRequest(const std::string& address, Clock::time_point now);
    // How many addresses are remembered.
    std::size_t AddressCount();

private:
    struct State {
        double tokens = 0;
        Clock::time_point refilled;
        bool rated = false;  // tokens and refilled hold a bucket
        std::size_t connections = 0;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, State> states;
        std::size_t pruneAt = 0;  // size at which to prune next; grows so pruning stays rare
    };

    Shard& ShardOf(const std::string& address);
    // Forgets addresses with no connection whose bucket has filled up again, once a shard has grown to
    // twice its size after the last pruning.
    void Prune(Shard& shard, Clock::time_point now);

    const Options options_;
    std::array<Shard, 16> shards_;
};

}  // namespace leaderboard
