#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

// For the life of a test: the local time zone pinned to one with summer time, the local clock stopped
// (at the moment given, else on its own), and both put back afterwards. Keep one as a fixture member.
class PinnedClock {
public:
    static constexpr const char* kZone = "Europe/Berlin";

    PinnedClock() {
        if (const char* tz = getenv("TZ")) savedZone_ = tz;
        setenv("TZ", kZone, 1);
        tzset();
    }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
    ~PinnedClock() {
        engine::LocalClock::UseSystemTime();
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The moment of a local date and time that must exist.
    static double At(int year, int month, int day, int hour, int minute, int second) {
        const std::optional<double> moment =
            engine::LocalClock::FromLocal(year, month, day, hour, minute, second);
        EXPECT_TRUE(moment.has_value());
        return moment.value_or(0);
    }
    static void Set(int year, int month, int day, int hour, int minute, int second) {
        engine::LocalClock::SetFixedTime(At(year, month, day, hour, minute, second));
    }

private:
    std::optional<std::string> savedZone_;
};
