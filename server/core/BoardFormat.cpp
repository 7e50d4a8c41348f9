#include "server/core/BoardFormat.h"

#include <charconv>

#include "server/core/Utf8.h"

namespace leaderboard {

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// Calendar arithmetic instead of gmtime_r, which takes the C library's time zone lock on every call and
// dominated the cost of a large board.
void AppendDate(std::string& out, std::int64_t dateMicros) {
    // Floor division, so a date before 1970 still names the second it falls in.
    std::int64_t seconds = dateMicros / 1000000;
    if (dateMicros % 1000000 < 0) --seconds;
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Days since 1970-01-01 to the proleptic Gregorian date (H. Hinnant's civil_from_days).
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    const int hour = static_cast<int>(secondOfDay / 3600);
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    AppendNumber(out, month);
    out += '/';
    AppendNumber(out, day);
    out += '/';
    AppendNumber(out, year);
    out += ' ';
    AppendNumber(out, hour12);
    out += ':';
    AppendTwoDigits(out, static_cast<int>(secondOfDay / 60 % 60));
    out += ':';
    AppendTwoDigits(out, static_cast<int>(secondOfDay % 60));
    out += hour < 12 ? " AM" : " PM";
}

}  // namespace

std::string BoardFormat::Pipe(std::span<const BoardEntry> entries) {
    std::string out;
    out.reserve(entries.size() * 56);
    for (const BoardEntry& entry : entries) {
        out += entry.name;
        out += '|';
        AppendNumber(out, entry.score);
        out += '|';
        AppendNumber(out, entry.seconds);
        out += '|';
        out += entry.text;
        out += '|';
        AppendDate(out, entry.dateMicros);
        out += '\n';
    }
    return out;
}

std::string BoardFormat::Json(std::span<const BoardEntry> entries) {
    std::string out;
    out.reserve(48 + entries.size() * 96);
    out += R"({"dreamlo":{"leaderboard":{"entry":[)";
    bool first = true;
    for (const BoardEntry& entry : entries) {
        if (!first) out += ',';
        first = false;
        out += R"({"name":)";
        AppendJsonString(out, entry.name);
        out += R"(,"score":)";
        AppendNumber(out, entry.score);
        out += R"(,"seconds":)";
        AppendNumber(out, entry.seconds);
        out += R"(,"text":)";
        AppendJsonString(out, entry.text);
        out += R"(,"date":")";
        AppendDate(out, entry.dateMicros);
        out += R"("})";
    }
    out += "]}}}";
    return out;
}

void BoardFormat::AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
        }
        ++i;
    }
    out += '"';
}

std::string BoardFormat::Date(std::int64_t dateMicros) {
    std::string out;
    AppendDate(out, dateMicros);
    return out;
}

}  // namespace leaderboard
