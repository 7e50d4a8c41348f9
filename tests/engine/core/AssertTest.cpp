#include "engine/core/Assert.h"

#include <gtest/gtest.h>

namespace {

using engine::Assert;

// The code after a check, as a caller writes it: the fallback when the check fails.
int Checked(const int* wired) {
    if (!ENGINE_ASSERT(wired != nullptr, "a wired value")) return -1;
    return *wired;
}

// Release play: quiet for the rest of one test.
class Quiet {
public:
    Quiet() : was_(Assert::Loud()) { Assert::SetLoud(false); }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    ~Quiet() { Assert::SetLoud(was_); }

private:
    bool was_;
};

TEST(AssertDeathTest, AFailedCheckStopsATestRunNamingThePlaceAndWhatWasExpected) {
    ASSERT_TRUE(Assert::Loud()) << "the test entry point turns the checks on";
    EXPECT_DEATH(Checked(nullptr),
                 "^tindrel: [^\n]*AssertTest\\.cpp:[0-9]+: wiring bug: expected a wired value "
                 "\\(wired != nullptr is false\\)\n$");
}

TEST(AssertTest, AHeldCheckAnswersTrueAndSaysNothing) {
    const int value = 7;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Checked(&value), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AssertTest, QuietAFailedCheckAnswersFalseSoTheFallbackRunsAndSaysNothing) {
    const Quiet quiet;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Checked(nullptr), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
