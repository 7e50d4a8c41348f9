#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndEqualEndsGiveTheMinimum) {
    Random::InitState(1);
    bool sawMin = false, sawTopMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawTopMinusOne |= v == 6;
    }
    EXPECT_TRUE(sawMin && sawTopMinusOne);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, RealRangesIncludeBothEnds) {
    Random::InitState(2);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(1.f, 2.f);
        ASSERT_GE(v, 1.f);
        ASSERT_LE(v, 2.f);
        const float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}

TEST(RandomTest, ChanceTestsAndSeedsRepeat) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(Random::Chance(1.f)) << "a frequency of 1 always passes, even on a draw of exactly 1";
        EXPECT_FALSE(Random::Chance(-0.01f));
    }
    int passes = 0;
    for (int i = 0; i < 10000; ++i) passes += Random::Chance(0.25f);
    EXPECT_NEAR(passes, 2500, 200);

    Random::InitState(42);
    const uint32_t a = Random::NextUInt(), b = Random::NextUInt();
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), a);
    EXPECT_EQ(Random::NextUInt(), b);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), a);
}
