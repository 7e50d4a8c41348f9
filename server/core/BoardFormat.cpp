#include "server/core/BoardFormat.h"

#include <charconv>
#include <string_view>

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

namespace {

// The five fields of an entry as the text formats carry them: every value a string.
template <typename Field>
void ForEachField(const BoardEntry& entry, std::string& scratch, Field&& field) {
    field("name", std::string_view(entry.name));
    scratch.clear();
    AppendNumber(scratch, entry.score);
    field("score", std::string_view(scratch));
    scratch.clear();
    AppendNumber(scratch, entry.seconds);
    field("seconds", std::string_view(scratch));
    field("text", std::string_view(entry.text));
    scratch.clear();
    AppendDate(scratch, entry.dateMicros);
    field("date", std::string_view(scratch));
}

// Appends `text` with each byte that is not well-formed UTF-8 as U+FFFD; `escape` appends each ASCII
// character as the format needs it. Other characters go through as they are.
template <typename Escape>
void AppendUtf8(std::string& out, std::string_view text, Escape&& escape) {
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
        escape(out, static_cast<char>(byte));
        ++i;
    }
}

void AppendXmlText(std::string& out, std::string_view text) {
    AppendUtf8(out, text, [](std::string& to, char c) {
        switch (c) {
            case '&':
                to += "&amp;";
                break;
            case '<':
                to += "&lt;";
                break;
            case '>':
                to += "&gt;";
                break;
            case '"':
                to += "&quot;";
                break;
            case '\'':
                to += "&apos;";
                break;
            default:
                // XML 1.0 has no way to carry other control characters, not even escaped.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    to += "\xEF\xBF\xBD";
                else
                    to += c;
        }
    });
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    AppendUtf8(out, text, [](std::string& to, char c) {
        if (c == '"') to += '"';
        to += c;
    });
    out += '"';
}

}  // namespace

std::optional<BoardFormat::Kind> BoardFormat::FromName(std::string_view name) {
    if (name == "pipe") return Kind::Pipe;
    if (name == "json") return Kind::Json;
    if (name == "xml") return Kind::Xml;
    if (name == "quote") return Kind::Quote;
    return std::nullopt;
}

const char* BoardFormat::ContentType(Kind kind) {
    switch (kind) {
        case Kind::Json:
            return "application/json";
        case Kind::Xml:
            return "text/xml; charset=utf-8";
        case Kind::Pipe:
        case Kind::Quote:
            break;
    }
    return "text/plain; charset=utf-8";
}

std::string BoardFormat::Render(Kind kind, std::span<const BoardEntry> entries) {
    switch (kind) {
        case Kind::Pipe:
            return Pipe(entries);
        case Kind::Json:
            return Json(entries);
        case Kind::Xml:
            return Xml(entries);
        case Kind::Quote:
            return Quote(entries);
    }
    return {};
}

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
    if (entries.empty()) return R"({"dreamlo":{"leaderboard":null}})";
    std::string out, scratch;
    out.reserve(48 + entries.size() * 104);
    out += R"({"dreamlo":{"leaderboard":{"entry":)";
    if (entries.size() > 1) out += '[';
    bool firstEntry = true;
    for (const BoardEntry& entry : entries) {
        if (!firstEntry) out += ',';
        firstEntry = false;
        char separator = '{';
        ForEachField(entry, scratch, [&](const char* key, std::string_view value) {
            out += separator;
            separator = ',';
            out += '"';
            out += key;
            out += "\":";
            AppendJsonString(out, value);
        });
        out += '}';
    }
    if (entries.size() > 1) out += ']';
    out += "}}}";
    return out;
}

std::string BoardFormat::Xml(std::span<const BoardEntry> entries) {
    std::string out, scratch;
    out.reserve(64 + entries.size() * 140);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dreamlo><leaderboard>";
    for (const BoardEntry& entry : entries) {
        out += "<entry>";
        ForEachField(entry, scratch, [&](const char* key, std::string_view value) {
            out += '<';
            out += key;
            out += '>';
            AppendXmlText(out, value);
            out += "</";
            out += key;
            out += '>';
        });
        out += "</entry>";
    }
    out += "</leaderboard></dreamlo>";
    return out;
}

std::string BoardFormat::Quote(std::span<const BoardEntry> entries) {
    std::string out, scratch;
    out.reserve(entries.size() * 66);
    for (const BoardEntry& entry : entries) {
        char separator = 0;
        ForEachField(entry, scratch, [&](const char*, std::string_view value) {
            if (separator) out += separator;
            separator = ',';
            AppendQuoted(out, value);
        });
        out += '\n';
    }
    return out;
}

void BoardFormat::AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    AppendUtf8(out, text, [](std::string& to, char c) {
        switch (c) {
            case '"':
                to += "\\\"";
                break;
            case '\\':
                to += "\\\\";
                break;
            case '\b':
                to += "\\b";
                break;
            case '\f':
                to += "\\f";
                break;
            case '\n':
                to += "\\n";
                break;
            case '\r':
                to += "\\r";
                break;
            case '\t':
                to += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    to += "\\u00";
                    to += kHex[static_cast<unsigned char>(c) >> 4];
                    to += kHex[c & 0xF];
                } else {
                    to += c;
                }
        }
    });
    out += '"';
}

std::string BoardFormat::Date(std::int64_t dateMicros) {
    std::string out;
    AppendDate(out, dateMicros);
    return out;
}

}  // namespace leaderboard
