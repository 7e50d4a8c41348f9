#include <gtest/gtest.h>

#include "server/core/BoardFormat.h"
#include "server/core/EntryRules.h"
#include "server/core/PercentDecoding.h"

namespace {

using leaderboard::BoardEntry;
using leaderboard::BoardFormat;

constexpr std::int64_t kSecond = 1000000;

TEST(BoardFormatTest, DatesAreUsStyleUtcWithA12HourClock) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "1/1/1970 12:00:00 AM"},
        {1798027083 * kSecond + 999999, "12/23/2026 11:58:03 AM"},
        {1767571445 * kSecond, "1/5/2026 12:04:05 AM"},
        {1783168200 * kSecond, "7/4/2026 12:30:00 PM"},
        {(1783168200 + 3600 * 11 + 59) * kSecond, "7/4/2026 11:30:59 PM"},
        {-1, "12/31/1969 11:59:59 PM"},
    };
    for (const auto& [micros, text] : cases) EXPECT_EQ(BoardFormat::Date(micros), text) << micros;
}

TEST(BoardFormatTest, JsonStringsEscapeWhatJsonRequires) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
        {"Zo\xC3\xAB \xF0\x9F\x9A\x80", "\"Zo\xC3\xAB \xF0\x9F\x9A\x80\""},
        // Not UTF-8 (a lone continuation byte, a cut sequence, an overlong form, a surrogate): U+FFFD each.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"\xE6\x88", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        BoardFormat::AppendJsonString(out, text);
        EXPECT_EQ(out, json);
    }
}

// Every format with no, one and two entries: the shapes dreamlo clients parse.
TEST(BoardFormatTest, EveryFormatShapesNoneOneAndSeveralEntries) {
    using Kind = BoardFormat::Kind;
    const BoardEntry entries[] = {{"Bob", 30, 10, "gg", 0}, {"Ann", 12, 0, "", 0}};
    const std::string date = "1/1/1970 12:00:00 AM";
    const std::string bobJson =
        R"({"name":"Bob","score":"30","seconds":"10","text":"gg","date":")" + date + "\"}";
    const std::string annJson =
        R"({"name":"Ann","score":"12","seconds":"0","text":"","date":")" + date + "\"}";
    const std::string xmlStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dreamlo><leaderboard>";
    const std::string bobXml =
        "<entry><name>Bob</name><score>30</score><seconds>10</seconds><text>gg</text><date>" + date +
        "</date></entry>";
    struct Case {
        Kind kind;
        size_t count;
        std::string expected;
    };
    const Case cases[] = {
        {Kind::Pipe, 0, ""},
        {Kind::Pipe, 2, "Bob|30|10|gg|" + date + "\nAnn|12|0||" + date + "\n"},
        {Kind::Json, 0, R"({"dreamlo":{"leaderboard":null}})"},
        {Kind::Json, 1, R"({"dreamlo":{"leaderboard":{"entry":)" + bobJson + "}}}"},
        {Kind::Json, 2, R"({"dreamlo":{"leaderboard":{"entry":[)" + bobJson + "," + annJson + "]}}}"},
        {Kind::Xml, 0, xmlStart + "</leaderboard></dreamlo>"},
        {Kind::Xml, 1, xmlStart + bobXml + "</leaderboard></dreamlo>"},
        {Kind::Quote, 0, ""},
        {Kind::Quote, 2,
         "\"Bob\",\"30\",\"10\",\"gg\",\"" + date + "\"\n\"Ann\",\"12\",\"0\",\"\",\"" + date + "\"\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardFormat::Render(c.kind, std::span(entries, c.count)), c.expected)
            << static_cast<int>(c.kind) << " " << c.count;
}

// Whatever a name or text holds, the XML stays well-formed and a quoted field stays one field.
TEST(BoardFormatTest, XmlAndQuotedFieldsEscapeTheirSpecialCharacters) {
    const BoardEntry tricky[] = {{"<a&b>", 1, 2, "it's \"x\" \x01\xff", 0}};
    const std::string xml = BoardFormat::Xml(tricky);
    EXPECT_NE(xml.find("<name>&lt;a&amp;b&gt;</name>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<text>it&apos;s &quot;x&quot; \xEF\xBF\xBD\xEF\xBF\xBD</text>"), std::string::npos)
        << xml;
    const std::string quote = BoardFormat::Quote(tricky);
    EXPECT_TRUE(quote.starts_with(R"("<a&b>","1","2","it's ""x"" )")) << quote;
}

TEST(BoardFormatTest, PercentDecodingTakesEitherCaseAndRefusesBrokenEscapes) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Big+Tank", "Big Tank"},
        {"A.B%7cC", "A.B|C"},
        {"%2F%2f", "//"},
        {"%41%4a%4A", "AJJ"},
        {"100%25", "100%"},
        {"%2B", "+"},
        {"", ""},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"%g0", std::nullopt},
        {"a%%20", std::nullopt},
    };
    for (const auto& [segment, decoded] : cases)
        EXPECT_EQ(leaderboard::PercentDecode(segment), decoded) << segment;
}

TEST(BoardFormatTest, CountsAreWholeNumbersThatFitThirtyTwoBits) {
    EXPECT_EQ(leaderboard::ParseCount("0"), 0);
    EXPECT_EQ(leaderboard::ParseCount("007"), 7);
    EXPECT_EQ(leaderboard::ParseCount("2147483647"), 2147483647);
    for (const char* bad : {"", "2147483648", "-1", "+1", "1e3", " 1", "12345678901", "0x10"})
        EXPECT_FALSE(leaderboard::ParseCount(bad)) << bad;
}

}  // namespace
