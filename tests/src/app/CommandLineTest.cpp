#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "src/app/CommandLine.h"

using Tindrel::CommandLine;
namespace fs = std::filesystem;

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

TEST(CommandLineTest, ReadsTheWindowSizeAndTheUncappedFrameRate) {
    auto r = CommandLine::Parse({"--offscreen", "--size", "1920x1080", "--uncapped"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_TRUE(r.options.uncapped);
    r = CommandLine::Parse({"--size=64x8192"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.width, 64);
    EXPECT_EQ(r.options.height, 8192);
    const auto defaults = CommandLine::Parse({}).options;
    EXPECT_EQ(defaults.width, 0);
    EXPECT_FALSE(defaults.uncapped);
}

TEST(CommandLineTest, ReadsTheClockOffsetAndTheNotificationListing) {
    auto r = CommandLine::Parse({"--clock-offset", "-86400.5", "--list-notifications"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.options.clockOffset, -86400.5);
    EXPECT_TRUE(r.options.listNotifications);
    EXPECT_EQ(CommandLine::Parse({}).options.clockOffset, 0);
}

TEST(CommandLineTest, ReadsTheReplayFlags) {
    auto recording = CommandLine::Parse({"--headless", "--record", "s.replay", "--autoplay", "--seed", "4"});
    ASSERT_EQ(recording.error, "");
    EXPECT_EQ(recording.options.recordPath, "s.replay");
    auto playing =
        CommandLine::Parse({"--replay=s.replay", "--offscreen", "--frames-dir", "frames", "--report", "r"});
    ASSERT_EQ(playing.error, "");
    EXPECT_EQ(playing.options.replayPath, "s.replay");
    EXPECT_EQ(playing.options.framesDir, "frames");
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
        // A path or name followed by another flag is a forgotten value, not a folder named "--headless".
        {{"--data-dir", "--headless"}, "found the flag \"--headless\""},
        {{"--report", "--frames", "3"}, "--report needs a file path, found the flag \"--frames\""},
        {{"--scene", "-h"}, "found the flag \"-h\""},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--size"}, "--size"},
        {{"--size", "1280"}, "1280"},
        {{"--size", "1280x"}, "1280x"},
        {{"--size", "x720"}, "x720"},
        {{"--size", "1280X720"}, "1280X720"},
        {{"--size", "1280x720x2"}, "1280x720x2"},
        {{"--size", "-1280x720"}, "-1280x720"},
        {{"--size", "63x720"}, "63x720"},
        {{"--size", "1280x8193"}, "1280x8193"},
        {{"--size", "99999999999x720"}, "99999999999x720"},
        {{"--headless", "--size", "640x480"}, "--size"},
        {{"--headless", "--uncapped"}, "--uncapped"},
        {{"--uncapped=yes"}, "--uncapped"},
        {{"--record"}, "--record"},
        {{"--replay", "a", "--record", "b"}, "exclude"},
        {{"--record", "a", "--autoplay", "--offscreen"}, "--headless"},
        {{"--replay", "a", "--seed", "3"}, "--seed"},
        {{"--replay", "a", "--autoplay"}, "--autoplay"},
        {{"--frames-dir", "f"}, "--replay"},
        {{"--replay", "a", "--screenshot", "s.png"}, "--frames-dir"},
        {{"--replay", "a", "--headless", "--frames-dir", "f"}, "--frames-dir"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(CommandLineTest, AValueThatLooksLikeAFlagIsKeptWhenGivenWithAnEqualsSign) {
    auto r = CommandLine::Parse({"--data-dir=-odd", "--clock-offset", "-60", "--report", "-"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.dataDir, "-odd");
    EXPECT_EQ(r.options.reportPath, "-");
}

TEST(CommandLineTest, PathsAreCheckedWithoutMakingAnything) {
    const fs::path dir = fs::temp_directory_path() / ("tindrel-paths-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "x";
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of it; empty: the paths are fine
    };
    const Case cases[] = {
        {{"--data-dir", (dir / "folder").string()}, ""},
        {{"--data-dir", (dir / "new" / "deeper").string()}, ""},
        {{"--data-dir", (dir / "file").string()},
         "--data-dir: \"" + (dir / "file").string() + "\" is a file"},
        {{"--data-dir", (dir / "file" / "sub").string()}, "is a file"},
        {{"--report", (dir / "new" / "r.json").string()}, ""},
        {{"--report", (dir / "folder").string()},
         "--report: \"" + (dir / "folder").string() + "\" is a folder"},
        {{"--report", (dir / "file" / "r.json").string()}, "is a file"},
        {{"--screenshot", (dir / "folder").string()}, "--screenshot: "},
        {{"--scene", (dir / "folder").string()}, ""},
    };
    for (const Case& c : cases) {
        const auto r = CommandLine::Parse(c.args);
        ASSERT_EQ(r.error, "");
        const std::string error = CommandLine::CheckPaths(r.options);
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.args[1];
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.args[1] << ": " << error;
    }
    EXPECT_FALSE(fs::exists(dir / "new")) << "checking made a folder";
    fs::remove_all(dir);
}
