#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/UiTestDriver.h"
#include "src/content/LeaderboardViewTemplate.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/HubFixture.h"
#include "src/services/LeaderboardConfig.h"
#include "src/views/HomeViewController.h"
#include "src/views/LeaderboardItemController.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/ViewManager.h"

// A hub fixture (HubFixture or one built on it) with the HTTP client, input and UI events on a
// 1920 x 1080 screen, and the data folder in the test's temporary folder, where WriteConfig points
// the game at a test service.
template <class Base>
class LeaderboardFixtureOf : public Base {
protected:
    static constexpr const char* kPrivateCode = "Pr1vateCodeForTestsOnlyAbcdefghijklmnopqrst";
    static constexpr const char* kPublicCode = "0123456789abcdef01234567";

    void SetUp() override {
        Base::SetUp();
        engine::Folders::SetDataFolderOverride(this->folder_.path());
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        http_ = std::make_unique<engine::HttpClient>();
        this->engine_->AddSystem(http_.get());
        ui_ = std::make_unique<UiTestDriver>(*this->engine_);
    }
    void TearDown() override {
        ui_.reset();
        this->engine_->RemoveSystem(http_.get());
        http_.reset();
        engine::Input::Reset();
        engine::Folders::SetDataFolderOverride("");
        Base::TearDown();
    }

    void WriteConfig(const std::string& baseUrl) {
        Tindrel::LeaderboardConfig config{baseUrl, kPrivateCode, kPublicCode};
        std::string error;
        ASSERT_TRUE(config.Write(Tindrel::LeaderboardConfig::PathIn(this->folder_.path()), error)) << error;
    }

    // One frame of 1/60 s; with `network`, first waits up to 20 ms for the HTTP client, so the frames
    // stepped faster than real time still leave a local service time to answer.
    void Frame(bool network = true, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (network) http_->WaitForActivity(20);
            this->engine_->Step(1.f / 60.f);
        }
    }
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    // The real leaderboard screen under a view manager, with a plain home view for its close button.
    void AddLeaderboardScreen() {
        engine::SceneObject* root = this->scene().CreateObject("ViewManager");
        engine::UiFactory::AddScreenCanvas(*root);
        engine::UiFactory::CreateRect(*root, "Backdrop")->Stretch();
        Tindrel::ViewManager::Authored a;
        a.homeViewControllerTemplate =
            engine::Template<Tindrel::HomeViewController>("HomeView", [](engine::SceneObject& o) {
                engine::UiFactory::AddRect(o)->Stretch();
                return o.AddComponent<Tindrel::HomeViewController>();
            });
        a.leaderboardViewControllerTemplate = Tindrel::LeaderboardViewTemplate();
        root->AddComponent<Tindrel::ViewManager>(std::move(a));
        view_ = Tindrel::ViewManager::Instance->LeaderboardViewController();
    }
    void Show() { Tindrel::ViewManager::Instance->OnShowView(Tindrel::ViewType::LEADERBOARD_VIEW); }
    bool Shown(const char* name) { return view_->sceneObject().FindInTree(name)->activeInHierarchy(); }
    engine::Text* TextOf(const char* name) {
        return view_->sceneObject().FindInTree(name)->template GetComponent<engine::Text>();
    }
    // The player's own line.
    std::string Own() { return TextOf("LocalUsernameText")->text(); }
    bool ErrorShows(std::string_view message) {
        return Shown("UsernameErrorText") && TextOf("UsernameErrorText")->text() == message;
    }
    // Types the name and presses the confirm button.
    void Enter(const std::string& name) {
        view_->sceneObject()
            .FindInTree("UsernameInputField")
            ->template GetComponent<engine::InputField>()
            ->SetText(name);
        ASSERT_TRUE(ui_->Click("ConfirmButton"));
    }
    // Rows showing on the board, in list order.
    std::vector<Tindrel::LeaderboardItemController*> ActiveRows() const {
        std::vector<Tindrel::LeaderboardItemController*> rows;
        for (Tindrel::LeaderboardItemController* row : view_->ListLeaderboardItemController())
            if (row->sceneObject().activeSelf()) rows.push_back(row);
        return rows;
    }
    void Register(const std::string& name, int level = 5) {
        this->store_->SetString(Tindrel::PlayerPrefsKeys::PPK_SAVED_USER_NAME, name);
        this->store_->SetInt(Tindrel::PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
    }

    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<UiTestDriver> ui_;
    Tindrel::LeaderboardViewController* view_ = nullptr;
};

using LeaderboardFixture = LeaderboardFixtureOf<HubFixture>;
