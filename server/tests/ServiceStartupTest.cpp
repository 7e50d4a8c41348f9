#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "ServiceFixture.h"

namespace {

using Json = nlohmann::json;

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(ServiceStartupTest, GeneratesCodesOnceAndKeepsThemPrivate) {
    TempDir dir;
    const std::string config = dir / "data/leaderboard.json";
    const std::vector<std::string> args = {"--port", "0", "--config", config};
    std::string publicCode, privateCode;
    {
        ServiceProcess service(args, dir / "err1.txt");
        ASSERT_TRUE(service.Started()) << service.Stderr();
        EXPECT_TRUE(std::regex_match(service.FirstLine(), std::regex(R"(listening on 127\.0\.0\.1:\d+)")));

        struct stat info {};
        ASSERT_EQ(stat(config.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const Json file = Json::parse(FileText(config));
        publicCode = file["publicCode"];
        privateCode = file["privateCode"];
        EXPECT_TRUE(std::regex_match(publicCode, std::regex("[0-9a-f]{24}"))) << publicCode;
        EXPECT_TRUE(std::regex_match(privateCode, std::regex("[A-Za-z0-9]{44}"))) << privateCode;

        EXPECT_EQ(HttpGet(service.Port(), "/" + privateCode + "/add/Keeper/4").body, "OK");
        EXPECT_EQ(HttpGet(service.Port(), "/" + publicCode + "/pipe").status, 200);
        EXPECT_EQ(HttpGet(service.Port(), "/" + publicCode + "x/pipe").status, 404);
        EXPECT_EQ(service.Stop(SIGTERM), 0);
        EXPECT_EQ(service.LaterStdout(), "");  // exactly one line on stdout
        const std::string log = service.Stderr();
        EXPECT_NE(log.find(config), std::string::npos) << "says where the codes went";
        EXPECT_EQ(log.find(publicCode), std::string::npos);
        EXPECT_EQ(log.find(privateCode), std::string::npos);
    }
    // The next start uses the same codes and the same board (leaderboard.db beside the config file).
    ServiceProcess again(args, dir / "err2.txt");
    ASSERT_TRUE(again.Started()) << again.Stderr();
    EXPECT_TRUE(HttpGet(again.Port(), "/" + publicCode + "/pipe").body.starts_with("Keeper|4|"));
    EXPECT_EQ(Json::parse(FileText(config))["privateCode"], privateCode);
    EXPECT_EQ(again.Stderr().find("written"), std::string::npos);
    EXPECT_EQ(again.Stop(SIGINT), 0);
}

// The game's own configuration file works as is: its codes are used, its base address gives the port,
// and its other keys survive when a missing code is added.
TEST(ServiceStartupTest, ReadsTheGamesFileAndFlagsWin) {
    TempDir dir;
    const std::string config = dir / "leaderboard.json";
    WriteText(
        config,
        R"({"baseUrl": "http://127.0.0.1:0/", "publicCode": "00112233445566778899aabb", "extra": [1]})");
    {
        ServiceProcess service({"--config", config, "--db", dir / "a.db"}, dir / "err1.txt");
        ASSERT_TRUE(service.Started()) << service.Stderr();
        EXPECT_EQ(HttpGet(service.Port(), "/00112233445566778899aabb/pipe").status, 200);
        const Json file = Json::parse(FileText(config));
        EXPECT_EQ(file["publicCode"], "00112233445566778899aabb");
        EXPECT_EQ(file["extra"], Json::array({1}));
        EXPECT_EQ(file["baseUrl"], "http://127.0.0.1:0/");
        EXPECT_EQ(std::string(file["privateCode"]).size(), 44u);
    }
    ServiceProcess flagged({"--config", config, "--db", dir / "a.db", "--public-code", "Flag-Code_1234"},
                           dir / "err2.txt");
    ASSERT_TRUE(flagged.Started()) << flagged.Stderr();
    EXPECT_EQ(HttpGet(flagged.Port(), "/Flag-Code_1234/pipe").status, 200);
    EXPECT_EQ(HttpGet(flagged.Port(), "/00112233445566778899aabb/pipe").status, 404);
    EXPECT_EQ(Json::parse(FileText(config))["publicCode"], "00112233445566778899aabb");
}

TEST(ServiceStartupTest, BadFlagsAndFilesExitWithStatus2) {
    TempDir dir;
    const std::string config = dir / "c.json";
    const std::string notJson = dir / "bad.json";
    const std::string wrongType = dir / "type.json";
    WriteText(notJson, "{ not json");
    WriteText(wrongType, R"({"publicCode": 12})");
    const std::vector<std::string> base = {"--config", config, "--db", dir / "x.db"};
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "abc"},
        {"--port", "70000"},
        {"--port"},
        {"--bogus", "1"},
        {"stray"},
        {"--pg", "host=/nowhere", "--db", dir / "y.db"},
        {"--threads", "0"},
        {"--public-code", "short", "--private-code", "AlsoShort"},
        {"--public-code", "has.dot-123", "--private-code", "Private-Code_123"},
        {"--public-code", std::string(129, 'a'), "--private-code", "Private-Code_123"},
        {"--rate", "-1"},
        {"--connections-per-address", "many"},
        {"--trust-forwarded-for=yes"},
        {"--public-code", "SameCode1234", "--private-code", "SameCode1234"},
        {"--config", notJson},
        {"--config", wrongType},
    };
    for (const std::vector<std::string>& extra : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        const ServiceProcess::Outcome outcome = ServiceProcess::Run(args);
        EXPECT_EQ(outcome.status, 2) << extra[0] << " " << (extra.size() > 1 ? extra[1] : "");
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("tindrel_leaderboard: "), std::string::npos) << outcome.err;
    }
    const ServiceProcess::Outcome help = ServiceProcess::Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--private-code"), std::string::npos);
}

TEST(ServiceStartupTest, UnusableDatabaseFailsClearlyAndIsLeftAlone) {
    TempDir dir;
    const std::string db = dir / "board.db";
    const std::string garbage(4096, 'x');
    WriteText(db, garbage);
    const ServiceProcess::Outcome outcome = ServiceProcess::Run(
        {"--db", db, "--config", dir / "c.json", "--public-code", kPublic, "--private-code", kPrivate});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("cannot open the board"), std::string::npos) << outcome.err;
    EXPECT_EQ(FileText(db), garbage);

    const ServiceProcess::Outcome pg =
        ServiceProcess::Run({"--pg", "host=" + (dir / "no-server") + " connect_timeout=2", "--config",
                             dir / "c.json", "--public-code", kPublic, "--private-code", kPrivate});
    EXPECT_EQ(pg.status, 1);
    EXPECT_NE(pg.err.find("cannot open the board in PostgreSQL"), std::string::npos) << pg.err;
}

TEST(ServiceStartupTest, PortInUseFailsClearly) {
    TempDir dir;
    ServiceProcess first({"--port", "0", "--config", dir / "c.json", "--db", dir / "a.db"}, dir / "err.txt");
    ASSERT_TRUE(first.Started());
    const ServiceProcess::Outcome second = ServiceProcess::Run(
        {"--port", std::to_string(first.Port()), "--config", dir / "c.json", "--db", dir / "b.db"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("cannot listen"), std::string::npos) << second.err;
}

}  // namespace
