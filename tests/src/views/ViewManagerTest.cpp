#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "src/services/ServiceLinks.h"
#include "src/views/IngameViewController.h"

namespace Tindrel {
namespace {

using Log = std::vector<std::string>;

class ViewManagerTest : public ViewFixture {
protected:
    ViewManager::Authored HomeAndLeaderboard() {
        ViewManager::Authored a;
        a.homeViewControllerTemplate = RecordingTemplate<HomeViewController>("Home", &log_);
        a.leaderboardViewControllerTemplate =
            RecordingTemplate<LeaderboardViewController>("Leaderboard", &log_);
        return a;
    }
    Log log_;
};

TEST_F(ViewManagerTest, CreatesTheViewsHiddenUnderItselfOnlyWithExactlyOneChild) {
    ViewManager* manager = AddManager(scene(), HomeAndLeaderboard());
    ASSERT_EQ(ViewManager::Instance.get(), manager);
    EXPECT_EQ(manager->sceneObject().scene(), &engine_->persistentScene());
    EXPECT_EQ(log_, (Log{"Home.OnClose", "Leaderboard.OnClose"}));  // in the authored order, each reset
    HomeViewController* home = manager->HomeViewController();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(manager->LeaderboardViewController(), nullptr);
    EXPECT_EQ(home->sceneObject().parent(), &manager->sceneObject());
    EXPECT_EQ(home->sceneObject().name(), "HomeView");
    EXPECT_EQ(home->transform().localPosition(), engine::Vector3(0));
    EXPECT_FALSE(home->sceneObject().activeSelf());
    // Templates not authored make no view.
    EXPECT_EQ(manager->LoadingViewController(), nullptr);
    EXPECT_EQ(manager->IngameViewController(), nullptr);
    EXPECT_EQ(manager->ActiveViewType(), ViewType::HOME_VIEW);

    for (int children : {0, 2}) {
        ViewFixture::TearDown();
        ViewFixture::SetUp();
        log_.clear();
        ViewManager* bare = AddManager(scene(), HomeAndLeaderboard(), children);
        EXPECT_EQ(ViewManager::Instance.get(), bare) << children << " children";
        EXPECT_EQ(bare->HomeViewController(), nullptr) << children << " children";
        EXPECT_EQ(bare->sceneObject().childCount(), size_t(children));
        EXPECT_TRUE(log_.empty());
    }
}

TEST_F(ViewManagerTest, ShowingClosesTheLastViewFirst) {
    ViewManager* manager = AddManager(scene(), HomeAndLeaderboard());
    log_.clear();
    manager->OnShowView(ViewType::HOME_VIEW);
    EXPECT_TRUE(manager->HomeViewController()->sceneObject().activeSelf());
    manager->OnShowView(ViewType::LEADERBOARD_VIEW);
    EXPECT_EQ(log_, (Log{"Home.OnShow", "Home.OnClose", "Leaderboard.OnShow"}));
    EXPECT_EQ(manager->ActiveViewType(), ViewType::LEADERBOARD_VIEW);
    EXPECT_FALSE(manager->HomeViewController()->sceneObject().activeSelf());
    EXPECT_TRUE(manager->LeaderboardViewController()->sceneObject().activeSelf());

    // The current view again: closed and shown again (its animations restart).
    log_.clear();
    manager->OnShowView(ViewType::LEADERBOARD_VIEW);
    EXPECT_EQ(log_, (Log{"Leaderboard.OnClose", "Leaderboard.OnShow"}));

    // A value outside the eight closes the current view and shows nothing; the type stays.
    log_.clear();
    manager->OnShowView(static_cast<ViewType>(42));
    EXPECT_EQ(log_, Log{"Leaderboard.OnClose"});
    EXPECT_EQ(manager->ActiveViewType(), ViewType::LEADERBOARD_VIEW);
    EXPECT_FALSE(manager->LeaderboardViewController()->sceneObject().activeSelf());
    // It is still the current view, so the next show closes it again.
    log_.clear();
    manager->OnShowView(ViewType::HOME_VIEW);
    EXPECT_EQ(log_, (Log{"Leaderboard.OnClose", "Home.OnShow"}));

    // A type whose screen was not authored shows nothing, but the game is on that screen now.
    log_.clear();
    manager->OnShowView(ViewType::INGAME_VIEW);
    EXPECT_EQ(log_, Log{"Home.OnClose"});
    EXPECT_EQ(manager->ActiveViewType(), ViewType::INGAME_VIEW);
}

TEST_F(ViewManagerTest, ALaterManagerDestroysItselfAndTheFirstKeepsItsViews) {
    Log otherLog;
    engine::SceneLoader::Register("Second", [&otherLog](engine::Scene& s) {
        ViewManager::Authored a;
        a.homeViewControllerTemplate = RecordingTemplate<HomeViewController>("OtherHome", &otherLog);
        AddManager(s, std::move(a));
    });
    ViewManager* first = AddManager(scene(), HomeAndLeaderboard());
    first->OnShowView(ViewType::LEADERBOARD_VIEW);
    HomeViewController* home = first->HomeViewController();

    ASSERT_TRUE(engine_->LoadSceneImmediate("Second"));
    Step();
    EXPECT_EQ(ViewManager::Instance.get(), first);
    // The services below see the first manager's screens as well.
    EXPECT_EQ(ServiceLinks::Screens(), first);
    EXPECT_EQ(ServiceLinks::ActiveView(), ViewType::LEADERBOARD_VIEW);
    EXPECT_TRUE(otherLog.empty());  // the second made no views
    EXPECT_EQ(engine_->activeScene().Find("ViewManager"), nullptr);
    EXPECT_EQ(engine_->persistentScene().rootCount(), 1u);
    EXPECT_EQ(first->HomeViewController(), home);
    EXPECT_EQ(first->ActiveViewType(), ViewType::LEADERBOARD_VIEW);
    EXPECT_TRUE(first->LeaderboardViewController()->sceneObject().activeInHierarchy());
}

}  // namespace
}  // namespace Tindrel
