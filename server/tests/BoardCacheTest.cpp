#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/core/BoardCache.h"

namespace {

using leaderboard::BoardCache;
using leaderboard::BoardEntry;
using leaderboard::BoardFormat;
using leaderboard::BoardOrder;
using leaderboard::BoardStore;

// A board whose whole listing waits until `waitFor` requests have asked for the version, so every
// request is under way before the first listing ends; counts listings and can fail one.
class GatedStore : public BoardStore {
public:
    GatedStore(int waitFor, bool settled, bool failFirst)
        : waitFor_(waitFor), settled_(settled), failFirst_(failFirst) {}

    void Add(const BoardEntry&) override {}
    std::vector<BoardEntry> List(BoardOrder, std::int64_t, std::int64_t) override { return {}; }
    std::optional<BoardEntry> Find(const std::string&) override { return std::nullopt; }
    void Remove(const std::string&) override {}
    void Clear() override {}
    std::int64_t Count() override { return 1; }

    std::int64_t Version() override {
        std::lock_guard lock(mutex_);
        ++versionCalls_;
        arrived_.notify_all();
        return 7;
    }
    Listing ListWhole(BoardOrder) override {
        {
            std::unique_lock lock(mutex_);
            arrived_.wait(lock, [&] { return versionCalls_ >= waitFor_; });
        }
        if (listings_.fetch_add(1) == 0 && failFirst_) throw leaderboard::StoreError("gone");
        Listing listing;
        listing.entries = {{"Ann", 5, 1, "", 0}};
        if (settled_) listing.version = 7;
        return listing;
    }
    int Listings() const { return listings_.load(); }

private:
    const int waitFor_;
    const bool settled_;
    const bool failFirst_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    int versionCalls_ = 0;
    std::atomic<int> listings_{0};
};

// Requests that meet a stale slot at once: one reads the board for all when its listing can be kept;
// each reads its own when it cannot, or when the first failed; nobody waits for ever.
TEST(BoardCacheTest, ABurstOfReadsListsTheBoardOnceWhenItCanBeKept) {
    constexpr int kRequests = 8;
    struct Case {
        bool settled;
        bool failFirst;
        int listings;
        int answered;
    };
    const Case cases[] = {
        {true, false, 1, kRequests},
        {false, false, kRequests, kRequests},
        {true, true, 2, kRequests - 1},  // the next one keeps it for the rest
    };
    for (const Case& c : cases) {
        GatedStore store(kRequests, c.settled, c.failFirst);
        BoardCache cache(store);
        std::atomic<int> answered{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kRequests; ++i)
            threads.emplace_back([&] {
                try {
                    if (cache.Get(BoardFormat::Kind::Pipe, BoardOrder::ScoreDescending)
                            ->body.starts_with("Ann|5|1||"))
                        ++answered;
                } catch (const leaderboard::StoreError&) {
                }
            });
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(answered.load(), c.answered) << c.settled << c.failFirst;
        // With several waiting for the failed one, some may have started their own listing meanwhile.
        if (c.failFirst) {
            EXPECT_GE(store.Listings(), c.listings);
        } else {
            EXPECT_EQ(store.Listings(), c.listings) << c.settled;
        }
    }
}

}  // namespace
