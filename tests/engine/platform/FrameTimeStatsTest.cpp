#include "engine/platform/FrameTimeStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Presents frames at the given intervals (ms) after a first frame at 0 s.
engine::FrameTimeStats Play(const std::vector<double>& intervalsMs, double warmUpSeconds) {
    engine::FrameTimeStats stats(warmUpSeconds);
    double t = 0;
    stats.OnPresented(t);
    for (double ms : intervalsMs) stats.OnPresented(t += ms / 1000.0);
    return stats;
}

TEST(FrameTimeStatsTest, FiguresComeFromTheFramesAfterTheWarmUp) {
    std::vector<double> steady(99, 12.5);
    steady.push_back(40);  // one hitch among a hundred
    std::vector<double> warmUpHitch = {300, 95};
    warmUpHitch.insert(warmUpHitch.end(), 100, 16.7);
    const struct {
        const char* name;
        std::vector<double> intervals;
        double warmUp;
        int count;
        double median, p99, max;
        int atLeast33;
    } cases[] = {
        {"steady with one hitch", steady, 0, 100, 12.5, 12.5, 40, 1},
        // The first 0.35 s are start-up: neither long frame counts.
        {"hitches in the warm-up", warmUpHitch, 0.35, 100, 16.7, 16.7, 16.7, 0},
        {"nothing presented after the warm-up", {16.7, 16.7}, 5, 0, 0, 0, 0, 0},
        // Longer than the histogram holds: still counted, and the longest is exact.
        {"beyond the last step", {10, 400}, 0, 2, 10, 400, 400, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::FrameTimeStats stats = Play(c.intervals, c.warmUp);
        EXPECT_EQ(stats.count(), c.count);
        // To the step above (and floating-point rounding of the clock).
        const double step = engine::FrameTimeStats::kStepMs * 1.5;
        EXPECT_NEAR(stats.PercentileMs(50), c.median, step);
        EXPECT_NEAR(stats.PercentileMs(99), c.p99, step);
        EXPECT_NEAR(stats.maxMs(), c.max, 1e-6);
        EXPECT_EQ(stats.CountAtLeastMs(33), c.atLeast33);
    }
}

}  // namespace
