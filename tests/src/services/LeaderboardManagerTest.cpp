#include "src/services/LeaderboardManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/LeaderboardComparer.h"
#include "src/services/LeaderboardConfig.h"
#include "src/services/LeaderboardFixture.h"

namespace Tindrel {
namespace {

using Rows = std::vector<LeaderboardParams>;

// A board service on 127.0.0.1 whose read answer the test sets; writes get an empty 200.
class BoardServer {
public:
    explicit BoardServer(std::string board = "", int status = 200, bool hold = false)
        : board_(std::move(board)), status_(status), hold_(hold), server_([this](const std::string& path) {
              if (path.ends_with("/pipe")) return TestHttpServer::Answer{status_, board_, hold_};
              return TestHttpServer::Answer{200, ""};
          }) {}
    TestHttpServer& server() { return server_; }
    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    std::string board_;
    int status_;
    bool hold_;
    TestHttpServer server_;
};

class LeaderboardManagerTest : public LeaderboardFixture {
protected:
    LeaderboardManager* Manager(const std::string& baseUrl, int maxUserAmount = 100) {
        LeaderboardManager::Authored a;
        a.maxUserAmount = maxUserAmount;
        a.configuration = LeaderboardConfig{baseUrl, kPrivateCode, kPublicCode};
        return scene().CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>(a);
    }
    std::optional<Rows> Fetch(LeaderboardManager* manager) {
        std::optional<Rows> rows;
        manager->GetPlayerLeaderboardData([&](const Rows& r) { rows = r; });
        StepUntil([&] { return rows.has_value(); });
        return rows;
    }
    std::optional<bool> Exists(LeaderboardManager* manager, const std::string& name) {
        std::optional<bool> answer;
        manager->CheckUsernameExists(name, [&](bool taken) { answer = taken; });
        StepUntil([&] { return answer.has_value(); });
        return answer;
    }
    static std::string Board(int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "P" + std::to_string(i) + "|" + std::to_string((i * 37) % 251) + "\n";
        return text;
    }
};

TEST_F(LeaderboardManagerTest, ParsesRowsAndSkipsWhatIsNotARow) {
    const Rows rows =
        LeaderboardManager::ParseRows("Ann|12\n\nBob|30|99|extra\r\nBroken\nEve|x\nZed|12abc\n|5\nLast|7");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Username, "Ann");
    EXPECT_EQ(rows[0].Level, 12);
    EXPECT_EQ(rows[1].Username, "Bob");
    EXPECT_EQ(rows[1].Level, 30);
    EXPECT_EQ(rows[2].Username, "");
    EXPECT_EQ(rows[3].Username, "Last");
    EXPECT_EQ(rows[3].Level, 7);
    EXPECT_TRUE(LeaderboardManager::ParseRows("").empty());
    EXPECT_TRUE(LeaderboardManager::ParseRows("<html>\n<body>error</body>\n").empty());
}

TEST_F(LeaderboardManagerTest, TheComparerPutsTheHighestLevelFirst) {
    const LeaderboardParams low("Ann", 12), high("Bob", 30);
    EXPECT_EQ(LeaderboardComparer::Compare(low, high), 1);
    EXPECT_EQ(LeaderboardComparer::Compare(high, low), -1);
    EXPECT_EQ(LeaderboardComparer::Compare(low, LeaderboardParams("Cy", 12)), 0);
}

// The board comes back sorted and cut to maxUserAmount (all rows below 1); malformed rows are
// skipped and the callback still comes.
TEST_F(LeaderboardManagerTest, TheBoardIsSortedAndCut) {
    BoardServer small("Ann|12\nBob|30|x\nnot a row\n");
    const std::optional<Rows> two = Fetch(Manager(small.BaseUrl()));
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].Username, "Bob");
    EXPECT_EQ((*two)[1].Username, "Ann");

    BoardServer big(Board(250));
    const struct {
        int maxUserAmount;
        size_t rows;
    } cuts[] = {{100, 100}, {-1, 250}, {0, 250}, {-7, 250}, {300, 250}, {1, 1}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.maxUserAmount);
        const std::optional<Rows> rows = Fetch(Manager(big.BaseUrl(), cut.maxUserAmount));
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), cut.rows);
        EXPECT_EQ(rows->front().Level, 250);
        for (size_t i = 1; i < rows->size(); ++i) EXPECT_GE((*rows)[i - 1].Level, (*rows)[i].Level);
    }
}

// A name is free only on a board that answered: an empty board has room for the first player, a
// board that failed vouches for no name, and an answer without a single row is no board.
TEST_F(LeaderboardManagerTest, ANameIsFreeOnlyOnABoardThatAnswered) {
    BoardServer empty(""), board("Ann|12\nMia Rose|30\n"), broken("oops", 500), garbage("<html>\n</html>\n");
    const std::string down = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/";
    const struct {
        std::string baseUrl;
        const char* name;
        bool taken;
    } cases[] = {
        {empty.BaseUrl(), "Ann", false},      {board.BaseUrl(), "Mia Rose", true},
        {board.BaseUrl(), "mia rose", false}, {board.BaseUrl(), "Bob", false},
        {broken.BaseUrl(), "Bob", true},      {down, "Bob", true},
        {garbage.BaseUrl(), "Bob", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exists(Manager(c.baseUrl), c.name), std::optional<bool>(c.taken));
    }
}

// Reachable means answered with success within 3 real seconds; a slower answer counts as a failure,
// reported at the 3 s mark however many frames ran meanwhile (400 quick frames are over 6 s of game
// time).
TEST_F(LeaderboardManagerTest, TheConnectionCheckGivesUpAfterThreeRealSeconds) {
    BoardServer fine("Ann|12\n"), failing("", 503), slow("Ann|12\n", 200, true);
    for (const auto& [url, expected] :
         {std::pair{fine.BaseUrl(), true}, std::pair{failing.BaseUrl(), false}}) {
        std::optional<bool> connected;
        Manager(url)->CheckConnectedToDreamloServices([&](bool ok) { connected = ok; });
        ASSERT_TRUE(StepUntil([&] { return connected.has_value(); }));
        EXPECT_EQ(*connected, expected);
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point asked = Clock::now();
    std::optional<bool> connected;
    std::optional<std::string> text;
    LeaderboardManager* manager = Manager(slow.BaseUrl());
    manager->CheckConnectedToDreamloServices([&](bool ok) { connected = ok; });
    manager->StartCoroutine(manager->CRGetPlayerLeaderboardData([&](const std::string& t) { text = t; }));
    ASSERT_TRUE(StepUntil([&] { return slow.server().Paths().size() == 2; }));
    Frame(false, 400);
    EXPECT_FALSE(connected.has_value());
    while ((!connected || !text) && Clock::now() - asked < std::chrono::seconds(10)) Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    ASSERT_TRUE(connected.has_value());
    EXPECT_FALSE(*connected);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
    EXPECT_GE(seconds, 2.9);
    EXPECT_LT(seconds, 6.0);
    EXPECT_EQ(http_->activeCount(), 0u);
    slow.server().Release();
}

// A client that awaits answers (frames on a fixed frame time) holds the next frame until the answer
// comes or the limit passes, so the callback always comes in that frame, whatever the service's pace.
TEST_F(LeaderboardManagerTest, AnAwaitingClientTakesTheAnswerInTheNextFrame) {
    http_->SetAwaitAnswers(true);
    BoardServer late("Ann|12\n", 200, true), silent("", 200, true);
    std::thread release([&] {
        late.server().WaitForRequests(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        late.server().Release();
    });
    const struct {
        BoardServer* server;
        bool connected;
    } cases[] = {{&late, true}, {&silent, false}};
    for (const auto& c : cases) {
        std::optional<bool> connected;
        Manager(c.server->BaseUrl())->CheckConnectedToDreamloServices([&](bool ok) { connected = ok; });
        Frame(false);
        ASSERT_TRUE(connected.has_value());
        EXPECT_EQ(*connected, c.connected);
    }
    release.join();
    silent.server().Release();
}

// The write goes to <write address>/add-pipe/<escaped name>/<level>, with the stored name and level.
TEST_F(LeaderboardManagerTest, TheWriteSendsTheEscapedNameAndStoredLevel) {
    BoardServer server;
    LeaderboardManager* manager = Manager(server.BaseUrl());
    const struct {
        const char* name;
        int level;
        const char* path;
    } cases[] = {{"Big Tank", 6, "Big+Tank/6"}, {"A.B|C", 12, "A.B%7cC/12"}, {"Mia", 1, "Mia/1"}};
    size_t sent = 0;
    for (const auto& c : cases) {
        store_->SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, c.name);
        store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, c.level);
        manager->SetPlayerLeaderboardData();
        ASSERT_TRUE(StepUntil([&] { return server.server().Paths().size() == sent + 1; }));
        EXPECT_EQ(server.server().Paths()[sent], std::string("/") + kPrivateCode + "/add-pipe/" + c.path);
        ++sent;
    }
    // Nobody registered: nothing to send. The last write's answer may still be on its way.
    ASSERT_TRUE(StepUntil([&] { return http_->activeCount() == 0u; }));
    store_->DeleteKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME);
    EXPECT_FALSE(manager->IsSetUsername());
    manager->SetPlayerLeaderboardData();
    EXPECT_EQ(http_->activeCount(), 0u);
}

// The hub's manager reads the data folder's file on first use; the first start writes it, private,
// with the local service's address and fresh codes, and later starts read the same codes back.
TEST_F(LeaderboardManagerTest, TheFirstStartWritesAPrivateConfiguration) {
    const std::string path = LeaderboardConfig::PathIn(folder_.path());
    ServicesManager* hub = SpawnHub();
    ASSERT_NE(hub->LeaderboardManager(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing read until the board is needed
    const std::string writeUrl = hub->LeaderboardManager()->SetLeaderboardDataUrl();
    ASSERT_TRUE(std::filesystem::exists(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const LeaderboardConfig config = LeaderboardConfig::LoadOrCreate(path);
    EXPECT_EQ(config.baseUrl, "http://127.0.0.1:47813/");
    EXPECT_EQ(writeUrl, config.baseUrl + config.privateCode);
    EXPECT_EQ(hub->LeaderboardManager()->GetLeaderboardDataUrl(), config.baseUrl + config.publicCode);
    ASSERT_EQ(config.privateCode.size(), 44u);
    EXPECT_EQ(config.privateCode.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    ASSERT_EQ(config.publicCode.size(), 24u);
    EXPECT_EQ(config.publicCode.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(LeaderboardConfig::Defaults().privateCode, config.privateCode);
}

// A file that is no configuration is kept aside with one line on stderr and replaced by defaults;
// a file the local service wrote (codes, no address) serves as it is; a readable file is made private.
TEST_F(LeaderboardManagerTest, ABadConfigurationIsKeptAsideAndReplaced) {
    const std::string path = LeaderboardConfig::PathIn(folder_.path());
    for (const char* bad :
         {"{not json", "[1, 2]", R"({"baseUrl": "ftp://x/", "privateCode": "a", "publicCode": "b"})",
          R"({"privateCode": "a/b", "publicCode": "b"})", R"({"publicCode": "b"})",
          R"({"privateCode": "Abc1234", "publicCode": "def45678"})",
          R"({"privateCode": "Abc12345", "publicCode": "def4567.8"})"}) {
        SCOPED_TRACE(bad);
        std::ofstream(path) << bad;
        testing::internal::CaptureStderr();
        const LeaderboardConfig config = LeaderboardConfig::LoadOrCreate(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find(config.privateCode), std::string::npos);
        std::ifstream aside(path + ".bad");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bad);
        EXPECT_EQ(config.privateCode.size(), 44u);
        EXPECT_EQ(LeaderboardConfig::LoadOrCreate(path).privateCode, config.privateCode);
    }

    std::ofstream(path) << R"({"privateCode": "Abc-123_", "publicCode": "def45678", "db": "board.db"})";
    ::chmod(path.c_str(), 0644);
    const LeaderboardConfig shared = LeaderboardConfig::LoadOrCreate(path);
    EXPECT_EQ(shared.baseUrl, "http://127.0.0.1:47813/");
    EXPECT_EQ(shared.privateCode, "Abc-123_");
    EXPECT_EQ(shared.publicCode, "def45678");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace Tindrel
