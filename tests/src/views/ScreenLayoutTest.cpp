#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/platform/Folders.h"
#include "engine/ui/LayoutAudit.h"
#include "src/app/ScreenTour.h"
#include "src/services/LeaderboardConfig.h"

namespace {

struct WindowShape {
    int width, height;
};

// Every screen of the game, at each window shape a desktop player may give it (portrait 9:16 up to
// 21:9), laid out headless and checked from its rectangles: each button and field shows whole on
// the screen, none overlaps another, and no text runs into a control or another text.
class ScreenLayoutTest : public GameScreenFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
    void TearDown() override {
        GameScreenFixture::TearDown();
        engine::Folders::SetDataFolderOverride("");
    }
};

TEST_P(ScreenLayoutTest, EveryScreenFitsWithNothingOverlapping) {
    TestHttpServer board([](const std::string& path) {
        TestHttpServer::Answer answer;
        if (path.ends_with("/pipe"))
            answer.body =
                "Vortex|48\nMia Rose|41\nJ.R|37\nTankTop|33\nIronclad|30\nBig Tank|27\nSparrow|25\n"
                "Rook|22\nAl|19\nNova|15\n";
        return answer;
    });
    engine::Folders::SetDataFolderOverride(folder_.path());
    Tindrel::LeaderboardConfig config = Tindrel::LeaderboardConfig::Defaults();
    config.baseUrl = "http://127.0.0.1:" + std::to_string(board.port()) + "/";
    std::string error;
    ASSERT_TRUE(config.Write(Tindrel::LeaderboardConfig::PathIn(folder_.path()), error)) << error;

    const WindowShape shape = GetParam();
    StartGame(QuickAds());
    engine::Screen::SetSize(shape.width, shape.height);
    const engine::Rect screen(engine::Vector2(0), engine::Vector2(float(shape.width), float(shape.height)));
    std::vector<std::string> visited;
    Tindrel::ScreenTour tour(*engine_, *store_, [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (engine::HttpClient* http = engine::HttpClient::Current()) http->WaitForActivity(2);
            Step();
        }
    });
    using Tindrel::ViewType;
    const std::map<std::string, ViewType> views = {{"home", ViewType::HOME_VIEW},
                                                   {"daily-reward", ViewType::DAILY_REWARD_VIEW},
                                                   {"name-entry", ViewType::LEADERBOARD_VIEW},
                                                   {"leaderboard", ViewType::LEADERBOARD_VIEW},
                                                   {"loading", ViewType::LOADING_VIEW},
                                                   {"hud", ViewType::INGAME_VIEW},
                                                   {"revive", ViewType::REVIVE_VIEW},
                                                   {"end-completed", ViewType::ENDGAME_VIEW},
                                                   {"end-failed", ViewType::ENDGAME_VIEW},
                                                   {"character", ViewType::CHARACTER_VIEW}};
    tour.Visit([&](const std::string& stop) {
        visited.push_back(stop);
        EXPECT_EQ(ActiveView(), views.at(stop)) << stop;
        const engine::SceneObject& root = Tindrel::ViewManager::Instance->sceneObject();
        EXPECT_GT(engine::LayoutAudit::Collect(root).size(), 2u) << stop << ": nothing to check";
        if (stop == "leaderboard") {
            EXPECT_TRUE(Showing("LeaderboardPanel")) << "the board answered";
        }
        if (stop == "name-entry") {
            EXPECT_TRUE(Showing("SetUsernamePanel"));
        }
        for (const std::string& problem : engine::LayoutAudit::Check(root, screen))
            ADD_FAILURE() << stop << " at " << shape.width << "x" << shape.height << ": " << problem;
    });
    EXPECT_EQ(visited, Tindrel::ScreenTour::StopNames());
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayoutTest,
                         ::testing::Values(WindowShape{720, 1280}, WindowShape{1280, 720},
                                           WindowShape{2560, 1080}, WindowShape{800, 600}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
