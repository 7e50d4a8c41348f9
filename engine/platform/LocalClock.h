#pragma once

#include <optional>
#include <string>

namespace engine {

// A moment on the device's local clock.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    // The same moment as seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    double secondsSinceEpoch = 0;
};

// The device's wall clock in the local time zone: the system clock plus an offset (--clock-offset lets
// a player try tomorrow today). Tests pin it to a fixed moment and move it by hand. Differences between
// moments are real seconds, so a span across a daylight-saving change or a month end counts right.
class LocalClock {
public:
    LocalClock() = delete;

    static LocalDateTime Now();
    static double NowSecondsSinceEpoch();

    // Added to the system clock (and to a fixed moment).
    static void SetOffset(double seconds) { offset_ = seconds; }
    static double Offset() { return offset_; }

    // Stops the clock at a moment (seconds since the epoch) until UseSystemTime(). Advance moves a
    // stopped clock, and stops a running one at its present moment first.
    static void SetFixedTime(double secondsSinceEpoch) { fixed_ = secondsSinceEpoch; }
    static void Advance(double seconds);
    // Back to the system clock, without an offset.
    static void UseSystemTime() {
        fixed_.reset();
        offset_ = 0;
    }

    // The local time zone's name as the system knows it ("Europe/Berlin"; $TZ when set), empty when it
    // cannot tell; UseZone makes the process read its calendar in that zone from then on.
    static std::string ZoneName();
    static void UseZone(const std::string& name);

    // The local calendar fields of a moment.
    static LocalDateTime ToLocal(double secondsSinceEpoch);
    // A moment as a person reads it: "2024-03-07 21:05:09", local time.
    static std::string Format(double secondsSinceEpoch);
    // The moment of local calendar fields; none when they do not name a real date and time (month 13,
    // 30 February, hour 24, ...). A time that a daylight-saving change skips or repeats is read as the
    // C library reads it (mktime, with the zone deciding whether summer time applies).
    static std::optional<double> FromLocal(int year, int month, int day, int hour, int minute, int second);
    // Whether the fields name a real calendar date and time of years 1 to 9999; pure.
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

private:
    static inline std::optional<double> fixed_;
    static inline double offset_ = 0;
};

}  // namespace engine
