#include <gtest/gtest.h>

#include "engine/platform/LocalClock.h"
#include "engine/platform/PinnedClock.h"

using engine::LocalClock;
using engine::LocalDateTime;

namespace {

class LocalClockTest : public ::testing::Test {
protected:
    static double At(int year, int month, int day, int hour, int minute, int second) {
        return PinnedClock::At(year, month, day, hour, minute, second);
    }
    PinnedClock clock_;
};

void ExpectFields(const LocalDateTime& t, int year, int month, int day, int hour, int minute, int second) {
    EXPECT_EQ(t.year, year);
    EXPECT_EQ(t.month, month);
    EXPECT_EQ(t.day, day);
    EXPECT_EQ(t.hour, hour);
    EXPECT_EQ(t.minute, minute);
    EXPECT_EQ(t.second, second);
}

TEST_F(LocalClockTest, AFixedClockMovesOnlyWhenAdvancedAndCarriesItsOffset) {
    LocalClock::SetFixedTime(At(2024, 3, 7, 21, 5, 9));
    ExpectFields(LocalClock::Now(), 2024, 3, 7, 21, 5, 9);
    LocalClock::Advance(1.5);
    ExpectFields(LocalClock::Now(), 2024, 3, 7, 21, 5, 10);
    EXPECT_DOUBLE_EQ(LocalClock::Now().secondsSinceEpoch, At(2024, 3, 7, 21, 5, 9) + 1.5);

    LocalClock::SetOffset(86400);
    ExpectFields(LocalClock::Now(), 2024, 3, 8, 21, 5, 10);
    LocalClock::UseSystemTime();
    EXPECT_EQ(LocalClock::Offset(), 0);
    EXPECT_GT(LocalClock::Now().year, 2023);
}

TEST_F(LocalClockTest, SpansCountRealSecondsAcrossMonthYearAndSummerTime) {
    // The last second of a year and the first of the next.
    EXPECT_EQ(At(2025, 1, 1, 0, 0, 0) - At(2024, 12, 31, 23, 59, 59), 1);
    // A leap day.
    EXPECT_EQ(At(2024, 3, 1, 12, 0, 0) - At(2024, 2, 28, 12, 0, 0), 2 * 86400);
    // Berlin skips 02:00-03:00 on 31 March 2024 and repeats 02:00-03:00 on 27 October 2024.
    EXPECT_EQ(At(2024, 3, 31, 12, 0, 0) - At(2024, 3, 30, 12, 0, 0), 23 * 3600);
    EXPECT_EQ(At(2024, 10, 27, 12, 0, 0) - At(2024, 10, 26, 12, 0, 0), 25 * 3600);

    // A day of real time after noon before the change reads 13:00 local.
    ExpectFields(LocalClock::ToLocal(At(2024, 3, 30, 12, 0, 0) + 86400), 2024, 3, 31, 13, 0, 0);
    ExpectFields(LocalClock::ToLocal(At(2024, 12, 31, 23, 59, 59) + 1), 2025, 1, 1, 0, 0, 0);
}

TEST_F(LocalClockTest, FieldsThatNameNoDateAreRefused) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    const Case bad[] = {{2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2023, 2, 29, 0, 0, 0},
                        {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0},
                        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
                        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}};
    for (const Case& c : bad) {
        EXPECT_FALSE(LocalClock::IsValid(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_FALSE(LocalClock::FromLocal(c.year, c.month, c.day, c.hour, c.minute, c.second));
    }
    EXPECT_TRUE(LocalClock::FromLocal(2000, 2, 29, 23, 59, 59));
    EXPECT_EQ(LocalClock::Format(At(2024, 3, 7, 21, 5, 9)), "2024-03-07 21:05:09");
}

}  // namespace
