#include <gtest/gtest.h>

#include "server/core/Log.h"
#include "server/http/AddressLimits.h"

namespace {

using leaderboard::AddressLimits;
using namespace std::chrono_literals;

// The token bucket on a clock the test moves: a burst, then one request per 1/rate seconds.
TEST(AddressLimitsTest, EachAddressHasItsOwnTokenBucket) {
    AddressLimits limits({.ratePerSecond = 2, .burst = 3, .maxConnections = 0});
    const AddressLimits::Clock::time_point start{};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limits.TakeRequest("a", start), 0) << i;
    EXPECT_EQ(limits.TakeRequest("a", start), 1);  // half a second to the next token: told 1 s
    EXPECT_EQ(limits.TakeRequest("b", start), 0);
    EXPECT_EQ(limits.TakeRequest("a", start + 400ms), 1);
    EXPECT_EQ(limits.TakeRequest("a", start + 500ms), 0);
    EXPECT_EQ(limits.TakeRequest("a", start + 500ms), 1);
    // A long pause refills only up to the burst.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limits.TakeRequest("a", start + 60s), 0) << i;
    EXPECT_EQ(limits.TakeRequest("a", start + 60s), 1);

    AddressLimits slow({.ratePerSecond = 0.1, .burst = 1, .maxConnections = 0});
    EXPECT_EQ(slow.TakeRequest("a", start), 0);
    EXPECT_EQ(slow.TakeRequest("a", start), 10);
    AddressLimits unlimited({.ratePerSecond = 0, .burst = 0, .maxConnections = 0});
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(unlimited.TakeRequest("a", start), 0);
}

TEST(AddressLimitsTest, ConnectionsPerAddressAreCountedUntilClosed) {
    AddressLimits limits({.ratePerSecond = 0, .burst = 0, .maxConnections = 2});
    EXPECT_TRUE(limits.OpenConnection("a"));
    EXPECT_TRUE(limits.OpenConnection("a"));
    EXPECT_FALSE(limits.OpenConnection("a"));
    EXPECT_TRUE(limits.OpenConnection("b"));
    limits.CloseConnection("a");
    EXPECT_TRUE(limits.OpenConnection("a"));
    EXPECT_FALSE(limits.OpenConnection("a"));
    limits.CloseConnection("never-opened");  // harmless
}

// Many addresses seen once each are forgotten again, so the table cannot grow without end; an address
// with an open connection or an empty bucket is kept.
TEST(AddressLimitsTest, QuietAddressesAreForgotten) {
    AddressLimits limits({.ratePerSecond = 1, .burst = 1, .maxConnections = 1});
    const AddressLimits::Clock::time_point start{};
    ASSERT_TRUE(limits.OpenConnection("held"));
    ASSERT_EQ(limits.TakeRequest("spent", start), 0);
    for (int i = 0; i < 100000; ++i) limits.TakeRequest("10.0." + std::to_string(i), start);
    EXPECT_GE(limits.AddressCount(), 100000u);  // all still spent
    for (int i = 0; i < 100000; ++i) limits.TakeRequest("10.1." + std::to_string(i), start + 10s);
    EXPECT_LT(limits.AddressCount(), 150000u);
    EXPECT_FALSE(limits.OpenConnection("held"));
    EXPECT_EQ(limits.TakeRequest("spent", start + 10s), 0);
}

TEST(LogTest, RepeatedLinesAreCountedInsteadOfPrinted) {
    testing::internal::CaptureStderr();
    leaderboard::Log("first");
    for (int i = 0; i < 1204; ++i) leaderboard::Log("storage error: gone");
    leaderboard::Log("other");
    leaderboard::Log("other");
    leaderboard::FlushLogRepeats(true);
    leaderboard::FlushLogRepeats(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tindrel_leaderboard: first\n"
              "tindrel_leaderboard: storage error: gone\n"
              "tindrel_leaderboard: last message repeated 1,203 times\n"
              "tindrel_leaderboard: other\n"
              "tindrel_leaderboard: last message repeated 1 time\n");
}

}  // namespace
