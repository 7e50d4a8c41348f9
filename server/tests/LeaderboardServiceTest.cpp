#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "ServiceFixture.h"

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

// The entries of a JSON board as dreamlo shapes it: "leaderboard" null for none, "entry" an object for
// one and a list for several.
std::vector<Json> JsonEntries(const std::string& body) {
    const Json board = Json::parse(body);
    const Json& leaderboard = board.at("dreamlo").at("leaderboard");
    if (leaderboard.is_null()) return {};
    const Json& entry = leaderboard.at("entry");
    if (entry.is_object()) return {entry};
    EXPECT_GE(entry.size(), 2u) << "a list holds several entries";
    return std::vector<Json>(entry.begin(), entry.end());
}

class LeaderboardServiceTest : public ServiceFixture {
protected:
    // Ann and Dee bracket two entries of equal score; Bob was written before Cid.
    void Seed() {
        for (const char* add : {"add/Ann/12/30/first", "add/Bob/30/10", "add/Cid/30/20/x", "add/Dee/5/40"})
            ASSERT_EQ(Write(add).body, "OK") << add;
    }
};

TEST_P(LeaderboardServiceTest, ListingsFollowTheirOrderSkipAndTake) {
    Seed();
    struct Case {
        const char* command;
        Names names;
    };
    const Case cases[] = {
        {"pipe", {"Bob", "Cid", "Ann", "Dee"}},  // equal scores: the earlier entry first
        {"pipe/", {"Bob", "Cid", "Ann", "Dee"}},
        {"pipe-asc", {"Dee", "Ann", "Bob", "Cid"}},
        {"pipe-seconds", {"Dee", "Ann", "Cid", "Bob"}},
        {"pipe-seconds-asc", {"Bob", "Cid", "Ann", "Dee"}},
        {"pipe-date", {"Dee", "Cid", "Bob", "Ann"}},
        {"pipe-date-asc", {"Ann", "Bob", "Cid", "Dee"}},
        {"pipe/1", {"Bob"}},  // one number: the top rows
        {"pipe/3/", {"Bob", "Cid", "Ann"}},
        {"pipe/9", {"Bob", "Cid", "Ann", "Dee"}},
        {"pipe/1/2", {"Cid", "Ann"}},  // two: how many to skip, how many to take
        {"pipe/1/2/", {"Cid", "Ann"}},
        {"pipe/1/9", {"Cid", "Ann", "Dee"}},
        {"pipe-asc/0/1", {"Dee"}},
        {"pipe-date-asc/3/5", {"Dee"}},
        {"pipe/0/0", {}},
        {"pipe/9/1", {}},
    };
    for (const Case& c : cases) {
        const HttpReply reply = Read(c.command);
        EXPECT_EQ(reply.status, 200) << c.command;
        EXPECT_EQ(PipeColumn(reply.body), c.names) << c.command;

        // The other formats hold the same entries in the same order.
        const std::string rest = std::string(c.command).substr(4);
        const HttpReply jsonReply = Read("json" + rest);
        ASSERT_EQ(jsonReply.status, 200) << rest;
        EXPECT_EQ(jsonReply.Header("Content-Type"), "application/json");
        Names jsonNames;
        for (const Json& entry : JsonEntries(jsonReply.body)) jsonNames.push_back(entry["name"]);
        EXPECT_EQ(jsonNames, c.names) << rest;

        Names quoteNames;
        const std::string quote = Read("quote" + rest).body;
        for (size_t at = 0; at < quote.size(); at = quote.find('\n', at) + 1)
            quoteNames.push_back(quote.substr(at + 1, quote.find('"', at + 1) - at - 1));
        EXPECT_EQ(quoteNames, c.names) << rest;

        Names xmlNames;
        const std::string xml = Read("xml" + rest).body;
        for (size_t at = xml.find("<name>"); at != std::string::npos; at = xml.find("<name>", at + 1))
            xmlNames.push_back(xml.substr(at + 6, xml.find("</name>", at) - at - 6));
        EXPECT_EQ(xmlNames, c.names) << rest;
    }
}

TEST_P(LeaderboardServiceTest, PipeRowsCarryEveryField) {
    Seed();
    const std::string line = Read("pipe-get/Ann").body;
    const std::regex row(R"(Ann\|12\|30\|first\|\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM)\n)");
    EXPECT_TRUE(std::regex_match(line, row)) << line;
    EXPECT_EQ(PipeColumn(Board(), 1), (Names{"30", "30", "12", "5"}));
}

TEST_P(LeaderboardServiceTest, WriteFormsStoreAndAnswer) {
    struct Case {
        const char* command;
        const char* answerStart;  // the answer starts with this
        const char* stored;       // pipe-get/Eve afterwards, without the date
    };
    const Case cases[] = {
        {"add/Eve/7", "OK", "Eve|7|0|"},
        {"add/Eve/7/", "OK", "Eve|7|0|"},
        {"add/Eve/7/3", "OK", "Eve|7|3|"},
        {"add/Eve/7/3/some+text", "OK", "Eve|7|3|some text"},
        {"add/Eve/7/3/some+text/", "OK", "Eve|7|3|some text"},
        {"add-pipe/Eve/7", "Eve|7|0||", "Eve|7|0|"},
        {"add-pipe/Eve/7/3/t/", "Eve|7|3|t|", "Eve|7|3|t"},
        {"add-json/Eve/7", R"({"dreamlo":{"leaderboard":{"entry":{"name":"Eve","score":"7",)", "Eve|7|0|"},
        {"add-json/Eve/7/3/t",
         R"({"dreamlo":{"leaderboard":{"entry":{"name":"Eve","score":"7","seconds":"3",)", "Eve|7|3|t"},
        {"add-xml/Eve/7/3/a%26b",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dreamlo><leaderboard><entry><name>Eve</name>"
         "<score>7</score><seconds>3</seconds><text>a&amp;b</text><date>",
         "Eve|7|3|a&b"},
        {"add-quote/Eve/7/3/say+%22hi%22", R"("Eve","7","3","say ""hi""",")", "Eve|7|3|say \"hi\""},
        {"add-pipe-asc/Eve/7/", "Eve|7|0||", "Eve|7|0|"},
        {"add-json-seconds-asc/Eve/7/3", R"({"dreamlo":{"leaderboard":{"entry":{"name":"Eve",)", "Eve|7|3|"},
        {"add-quote-date/Eve/7", R"("Eve","7","0","",")", "Eve|7|0|"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Write("clear").body, "OK");
        const HttpReply reply = Write(c.command);
        EXPECT_EQ(reply.status, 200) << c.command;
        EXPECT_TRUE(reply.body.starts_with(c.answerStart)) << c.command << ": " << reply.body;
        const std::string stored = Read("pipe-get/Eve").body;
        EXPECT_EQ(stored.substr(0, stored.rfind('|')), c.stored) << c.command;
    }
}

TEST_P(LeaderboardServiceTest, DeleteAndClearRemoveEntries) {
    Seed();
    EXPECT_EQ(Write("delete/Bob").body, "OK");
    EXPECT_EQ(Write("delete/Nobody/").body, "OK");
    EXPECT_EQ(PipeColumn(Board()), (Names{"Cid", "Ann", "Dee"}));
    EXPECT_EQ(Write("clear/").body, "OK");
    EXPECT_EQ(Board(), "");
}

TEST_P(LeaderboardServiceTest, SingleEntryReadsAndTheirMisses) {
    Seed();
    EXPECT_TRUE(Read("pipe-get/Cid").body.starts_with("Cid|30|20|x|"));
    EXPECT_TRUE(Read("quote-get/Cid").body.starts_with(R"("Cid","30","20","x",")"));
    EXPECT_TRUE(Read("xml-get/Cid")
                    .body.ends_with("<text>x</text><date>" + PipeColumn(Read("pipe-get/Cid").body, 4)[0] +
                                    "</date></entry></leaderboard></dreamlo>"));
    const Json one = Json::parse(Read("json-get/Cid").body);
    ASSERT_TRUE(one["dreamlo"]["leaderboard"]["entry"].is_object());
    EXPECT_EQ(one["dreamlo"]["leaderboard"]["entry"]["score"], "30");

    for (const char* format : {"pipe", "quote"}) {
        const HttpReply missing = Read(std::string(format) + "-get/Nobody");
        EXPECT_EQ(missing.status, 200);
        EXPECT_EQ(missing.body, "");
    }
    EXPECT_EQ(Read("json-get/Nobody").body, R"({"dreamlo":{"leaderboard":null}})");
    EXPECT_TRUE(Read("xml-get/Nobody").body.ends_with("<dreamlo><leaderboard></leaderboard></dreamlo>"));
}

TEST_P(LeaderboardServiceTest, JsonShapeWithNoneAndOneEntry) {
    EXPECT_EQ(Read("json").body, R"({"dreamlo":{"leaderboard":null}})");
    // Quotes, a backslash and a tab-like escape in the text must survive the JSON escaping.
    ASSERT_EQ(Write("add/Say+%22hi%22+%5c/9/2/tab%5ct").body, "OK");
    const Json board = Json::parse(Read("json").body);
    const Json& entry = board["dreamlo"]["leaderboard"]["entry"];
    ASSERT_TRUE(entry.is_object());
    EXPECT_EQ(entry["name"], "Say \"hi\" \\");
    // Every value is a string, as dreamlo clients parse them.
    EXPECT_EQ(entry["score"], "9");
    EXPECT_EQ(entry["seconds"], "2");
    EXPECT_EQ(entry["text"], "tab\\t");
    EXPECT_TRUE(entry["date"].is_string());
    EXPECT_EQ(entry.size(), 5u);
}

TEST_P(LeaderboardServiceTest, NamesAreStoredAndReturnedAsSent) {
    struct Case {
        const char* escaped;
        const char* decoded;
    };
    const Case cases[] = {
        {"O%27Brien+%22Tank%22", "O'Brien \"Tank\""},
        {"a%2fb", "a/b"},
        {"a%2Fb%5C", "a/b\\"},
        {"Robert%27%29%3b+DROP+TABLE+leaderboard_entries%3b--",
         "Robert'); DROP TABLE leaderboard_entries;--"},
        {"%27+OR+%271%27%3d%271", "' OR '1'='1"},
        {"Zo%c3%ab+%e6%88%a6%e8%bb%8a", "Zo\xC3\xAB \xE6\x88\xA6\xE8\xBB\x8A"},
        {"100%25+sure%3f%26%23", "100% sure?&#"},
        {"Big+Tank", "Big Tank"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Write(std::string("add/") + c.escaped + "/5").status, 200) << c.escaped;
        EXPECT_TRUE(
            Read(std::string("pipe-get/") + c.escaped).body.starts_with(std::string(c.decoded) + "|5|"))
            << c.escaped;
    }
    Names expected;
    for (const Case& c : cases) expected.push_back(c.decoded);
    Names stored = PipeColumn(Board());
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Write("delete/a%2fb").body, "OK");
    EXPECT_EQ(Read("pipe-get/a%2fb").body, "");
}

TEST_P(LeaderboardServiceTest, BadWritesAre400AndChangeNothing) {
    Seed();
    const std::string before = Board();
    const std::string longName(65, 'n');
    const std::string longText(129, 't');
    const std::string writes[] = {
        "add/A%7cB/5",
        "add/A|B/5",
        "add/A*B/5",
        "add/A%2aB/5",
        "add/" + longName + "/5",
        "add/A%zzB/5",
        "add/A%2/5",
        "add/Line%0aTwo/5",
        "add/Nul%00/5",
        "add/Bad%ffUtf8/5",
        "add/Ann/-1",
        "add/Ann/1.5",
        "add/Ann/abc",
        "add/Ann/+5",
        "add/Ann/2147483648",
        "add/Ann/99999999999",
        "add/Ann/5/x",
        "add/Ann/5/-2",
        "add/Ann/50/1/a%7cb",
        "add/Ann/50/1/" + longText,
        "add-pipe/A%7cB/5",
        "add-json/Ann/x",
    };
    for (const std::string& write : writes) {
        const HttpReply reply = Write(write);
        EXPECT_EQ(reply.status, 400) << write;
    }
    EXPECT_EQ(Board(), before);
    // The limits themselves are allowed.
    EXPECT_EQ(Write("add/" + std::string(64, 'n') + "/2147483647/0/" + std::string(128, 't')).status, 200);
}

TEST_P(LeaderboardServiceTest, WrongCodesAre404AndChangeNothing) {
    Seed();
    const std::string before = Board();
    const std::string privateCode = kPrivate;
    const std::string codes[] = {
        kPublic,           privateCode.substr(0, privateCode.size() - 1),
        privateCode + "x", "0" + privateCode.substr(1),
        "nothing",
    };
    for (const std::string& code : codes) {
        for (const char* write :
             {"add/Zed/99", "add-pipe/Zed/99", "add-json/Zed/99", "delete/Bob", "clear"}) {
            const HttpReply reply = Get("/" + code + "/" + write);
            EXPECT_EQ(reply.status, 404) << code << "/" << write;
            EXPECT_EQ(reply.body.find("Bob"), std::string::npos);
        }
    }
    // Reads need the public code; the private one does not stand in for it.
    for (const char* read : {"pipe", "json", "pipe-get/Bob", "json-get/Bob"}) {
        EXPECT_EQ(Write(read).status, 404) << read;
        EXPECT_EQ(Get(std::string("/") + kPublic + "x/" + read).status, 404) << read;
    }
    EXPECT_EQ(Board(), before);
}

TEST_P(LeaderboardServiceTest, UnknownPathsAre404) {
    const std::string paths[] = {
        "/",
        std::string("/") + kPublic,
        std::string("/") + kPublic + "/",
        std::string("/") + kPublic + "/yaml",
        std::string("/") + kPublic + "/xml-best",
        std::string("/") + kPublic + "/quote-get",
        std::string("/") + kPrivate + "/add-yaml/Ann/5",
        std::string("/") + kPrivate + "/add-pipe-best/Ann/5",
        std::string("/") + kPublic + "/pipe-best",
        std::string("/") + kPublic + "/pipe/1/2/3",
        std::string("/") + kPublic + "//pipe",
        std::string("/") + kPublic + "/pipe-get",
        std::string("/") + kPrivate + "/add/Ann",
        std::string("/") + kPrivate + "/add//5",
        std::string("/") + kPrivate + "/add/Ann/5/1/t/extra",
        std::string("/") + kPrivate + "/clear/now",
        std::string("/") + kPrivate + "/delete",
        "/favicon.ico",
    };
    for (const std::string& path : paths) EXPECT_EQ(Get(path).status, 404) << path;
}

TEST_P(LeaderboardServiceTest, HigherScoreIsKept) {
    ASSERT_EQ(Write("add/Max/10/1/old").body, "OK");
    ASSERT_EQ(Write("add/Max/5/2/lower").body, "OK");
    EXPECT_TRUE(Read("pipe-get/Max").body.starts_with("Max|10|1|old|"));
    ASSERT_EQ(Write("add/Max/10/3/same").body, "OK");
    EXPECT_TRUE(Read("pipe-get/Max").body.starts_with("Max|10|1|old|"));
    ASSERT_EQ(Write("add-pipe/Max/20/4/new").status, 200);
    EXPECT_TRUE(Read("pipe-get/Max").body.starts_with("Max|20|4|new|"));
    EXPECT_EQ(PipeColumn(Board()).size(), 1u);
}

// Many clients writing the same names at once, through two service instances on one board: every name
// ends with its highest score.
TEST_P(LeaderboardServiceTest, ConcurrentWritersFromTwoInstancesKeepTheHighestScore) {
    std::unique_ptr<ServiceProcess> second = Start();
    ASSERT_TRUE(second->Started()) << second->Stderr();
    const std::uint16_t ports[] = {Port(), second->Port()};
    constexpr int kThreads = 8, kWrites = 40, kNames = 10;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            TestHttpClient client(ports[t % 2]);
            for (int i = 0; i < kWrites; ++i) {
                const int score = (i * 7 + t * 13) % 100 + (t == 0 && i == kWrites - 1 ? 1000 : 0);
                const std::string path = std::string("/") + kPrivate + "/add/n" + std::to_string(i % kNames) +
                                         "/" + std::to_string(score);
                if (client.Get(path).status != 200) ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // Every name's highest score, computed the same way.
    std::map<std::string, int> highest;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i) {
            const int score = (i * 7 + t * 13) % 100 + (t == 0 && i == kWrites - 1 ? 1000 : 0);
            int& best = highest["n" + std::to_string(i % kNames)];
            best = std::max(best, score);
        }
    for (const std::uint16_t port : ports) {
        const std::string board = HttpGet(port, std::string("/") + kPublic + "/pipe").body;
        const Names names = PipeColumn(board), scores = PipeColumn(board, 1);
        ASSERT_EQ(names.size(), static_cast<size_t>(kNames));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(std::stoi(scores[i]), highest[names[i]]) << names[i];
    }
}

// Whole boards are answered from a cache; a write through another instance on the same database must
// show in this one's very next read, in every format and order.
TEST_P(LeaderboardServiceTest, CachedBoardsFollowWritesThroughAnotherInstance) {
    Seed();
    std::unique_ptr<ServiceProcess> second = Start();
    ASSERT_TRUE(second->Started()) << second->Stderr();
    const std::string other = std::string("/") + kPrivate + "/";
    struct Step {
        const char* write;
        Names board;  // pipe afterwards, by name
    };
    const Step steps[] = {
        {"add/Zed/99", {"Zed", "Bob", "Cid", "Ann", "Dee"}},
        {"add/Dee/100", {"Dee", "Zed", "Bob", "Cid", "Ann"}},
        {"delete/Zed", {"Dee", "Bob", "Cid", "Ann"}},
        {"add-json/Ann/31", {"Dee", "Ann", "Bob", "Cid"}},
        {"clear", {}},
    };
    for (const Step& step : steps) {
        // Every format and an order of each kind read (so cached) before the write.
        for (const char* board : {"pipe", "json", "xml", "quote", "pipe-asc", "json-date"})
            ASSERT_EQ(Read(board).status, 200);
        ASSERT_EQ(HttpGet(second->Port(), other + step.write).status, 200) << step.write;
        EXPECT_EQ(PipeColumn(Board()), step.board) << step.write;
        Names json;
        for (const Json& entry : JsonEntries(Read("json").body)) json.push_back(entry["name"]);
        EXPECT_EQ(json, step.board) << step.write;
        const std::string xml = Read("xml").body, quote = Read("quote").body;
        Names ascending = PipeColumn(Read("pipe-asc").body), expected = step.board;
        std::sort(ascending.begin(), ascending.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ascending, expected) << step.write;
        for (const std::string& name : step.board) {
            EXPECT_NE(xml.find("<name>" + name + "</name>"), std::string::npos) << step.write;
            EXPECT_NE(quote.find("\"" + name + "\""), std::string::npos) << step.write;
        }
        EXPECT_EQ(std::count(quote.begin(), quote.end(), '\n'), static_cast<long>(step.board.size()));
    }
    EXPECT_EQ(second->Stop(SIGTERM), 0) << second->Stderr();
}

INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardServiceTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
