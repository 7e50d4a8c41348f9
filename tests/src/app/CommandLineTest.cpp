#include <gtest/gtest.h>

#include "src/app/CommandLine.h"

using Tindrel::CommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
    auto r = CommandLine::Parse({"--headless", "--fixed-dt", "0.02", "--frames=600", "--seed", "7",
                                 "--data-dir", "/tmp/x", "--report", "r.json", "--scene", "Loading"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.02f);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.reportPath, "r.json");
    EXPECT_EQ(r.options.scene, "Loading");
    EXPECT_FLOAT_EQ(CommandLine::Parse({}).options.fixedDt, 1.f / 60.f);
}

TEST(CommandLineTest, ReadsTheRunFlags) {
    auto r = CommandLine::Parse({"--level", "3", "--autoplay", "--runs=4"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.runs, 4);
    const auto defaults = CommandLine::Parse({}).options;
    EXPECT_FALSE(defaults.level.has_value());
    EXPECT_FALSE(defaults.autoplay);
    EXPECT_EQ(defaults.runs, 1);
}

TEST(CommandLineTest, ReadsTheClockOffsetAndTheNotificationListing) {
    auto r = CommandLine::Parse({"--clock-offset", "-86400.5", "--list-notifications"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.options.clockOffset, -86400.5);
    EXPECT_TRUE(r.options.listNotifications);
    EXPECT_EQ(CommandLine::Parse({}).options.clockOffset, 0);
}

TEST(CommandLineTest, BadFlagsAndValuesAreErrorsNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "12abc"}, "12abc"},
        {{"--seed", "-3"}, "-3"},
        {{"--fixed-dt", "0"}, "0"},
        {{"--fixed-dt", "nan"}, "nan"},
        {{"--fixed-dt", "2"}, "2"},
        {{"--data-dir"}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--headless", "--offscreen"}, "exclude"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
        {{"--level", "0"}, "0"},
        {{"--level"}, "--level"},
        {{"--runs", "none"}, "none"},
        {{"--autoplay=yes"}, "--autoplay"},
        {{"--clock-offset", "tomorrow"}, "tomorrow"},
        {{"--clock-offset", "1e300"}, "1e300"},
        {{"--clock-offset"}, "--clock-offset"},
        {{"--list-notifications=all"}, "--list-notifications"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
