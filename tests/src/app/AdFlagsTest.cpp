#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/CommandLine.h"

namespace Tindrel {
namespace {

TEST(AdFlagsTest, TheNetworkFlagsTakeChancesFromZeroToOneAndSecondsUpToAnHour) {
    const CommandLine::Result ok = CommandLine::Parse({"--ad-fill", "0", "--ad-show-fail=1", "--ad-latency",
                                                       "0.25", "--ad-watch", "3", "--ad-init-delay=0"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.adFill, 0.0);
    EXPECT_EQ(ok.options.adShowFail, 1.0);
    EXPECT_EQ(ok.options.adLatency, 0.25);
    EXPECT_EQ(ok.options.adWatch, 3.0);
    EXPECT_EQ(ok.options.adInitDelay, 0.0);
    EXPECT_FALSE(CommandLine::Parse({}).options.adFill) << "unset flags leave the settings file's values";

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ad-fill", "1.5"},
                                                {"--ad-fill", "-0.1"},
                                                {"--ad-show-fail", "half"},
                                                {"--ad-latency", "-1"},
                                                {"--ad-watch", "3601"},
                                                {"--ad-init-delay", "nan"},
                                                {"--ad-watch"}})
        EXPECT_FALSE(CommandLine::Parse(bad).error.empty()) << bad[0];
}

}  // namespace
}  // namespace Tindrel
