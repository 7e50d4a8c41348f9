#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <unistd.h>

#include "engine/core/ReplayTap.h"

namespace engine {

namespace {

// Year 1 to year 9999: what the calendar fields can say, and what localtime_r can always answer.
constexpr double kEarliest = -62135596800.0;
constexpr double kLatest = 253402300799.0;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

double LocalClock::NowSecondsSinceEpoch() {
    const double base =
        fixed_ ? *fixed_
               : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (ReplayTap* tap = ReplayTap::Current(); tap && !fixed_) return tap->WallClock(base + offset_);
    return base + offset_;
}

LocalDateTime LocalClock::Now() { return ToLocal(NowSecondsSinceEpoch()); }

std::string LocalClock::ZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) return tz;
    char link[512];
    const ssize_t n = ::readlink("/etc/localtime", link, sizeof link - 1);
    if (n <= 0) return {};
    const std::string path(link, static_cast<size_t>(n));
    const size_t at = path.find("zoneinfo/");
    return at == std::string::npos ? std::string() : path.substr(at + 9);
}

void LocalClock::UseZone(const std::string& name) {
    if (name.empty()) return;
    ::setenv("TZ", name.c_str(), 1);
    ::tzset();
}

void LocalClock::Advance(double seconds) {
    if (!fixed_) fixed_ = NowSecondsSinceEpoch() - offset_;
    *fixed_ += seconds;
}

LocalDateTime LocalClock::ToLocal(double secondsSinceEpoch) {
    const double s =
        std::isfinite(secondsSinceEpoch) ? std::clamp(secondsSinceEpoch, kEarliest, kLatest) : 0.0;
    const auto whole = static_cast<std::time_t>(std::floor(s));
    std::tm fields{};
    LocalDateTime out;
    out.secondsSinceEpoch = s;
    if (!localtime_r(&whole, &fields)) return out;
    out.year = fields.tm_year + 1900;
    out.month = fields.tm_mon + 1;
    out.day = fields.tm_mday;
    out.hour = fields.tm_hour;
    out.minute = fields.tm_min;
    // A leap second reads as the last ordinary one.
    out.second = std::min(fields.tm_sec, 59);
    return out;
}

std::string LocalClock::Format(double secondsSinceEpoch) {
    const LocalDateTime t = ToLocal(secondsSinceEpoch);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

bool LocalClock::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::optional<double> LocalClock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;  // let the zone say whether summer time applies on that day
    errno = 0;
    const std::time_t moment = std::mktime(&fields);
    // -1 is also a real moment (one second before the epoch); errno tells them apart.
    if (moment == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return static_cast<double>(moment);
}

}  // namespace engine
