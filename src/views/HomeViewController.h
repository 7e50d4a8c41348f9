#pragma once

#include "src/views/BaseViewController.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

class NoticeController;

// The main menu: play, characters, daily reward, leaderboard, share and rate, the slide-out settings
// panel with the sound and music switches, the stored level and the coin purse. Its bars slide in
// and its title grows on every showing; the reward button carries a marker while a rewarded
// advertisement is ready or the daily reward can be claimed.
class HomeViewController : public BaseViewController {
public:
    // References into the view's own template.
    struct Authored {
        engine::RectTransform* topPanelTrans = nullptr;
        engine::RectTransform* bottomPanelTrans = nullptr;
        engine::RectTransform* leftPanelTrans = nullptr;
        engine::RectTransform* gameNameTrans = nullptr;
        engine::RectTransform* soundOnButtonTrans = nullptr;
        engine::RectTransform* soundOffButtonTrans = nullptr;
        engine::RectTransform* musicOnButtonTrans = nullptr;
        engine::RectTransform* musicOffButtonTrans = nullptr;
        engine::RectTransform* warningSignTrans = nullptr;
        engine::Text* currentLevelText = nullptr;
        engine::Text* totalCoinsText = nullptr;
        // Where a share went, that no browser opened, or that progress can't be saved.
        NoticeController* notice = nullptr;
    };

    static constexpr float kSlideTime = 0.5f;
    static constexpr float kTitleGrowTime = 1.f;
    static constexpr float kSceneDelay = 0.25f;
    // Where the bars and the settings panel wait while the view is hidden, and the panel's x open.
    static constexpr float kTopHiddenY = 200.f;
    static constexpr float kBottomHiddenY = -300.f;
    static constexpr float kLeftHiddenX = -150.f;
    static constexpr float kLeftOpenX = 10.f;

    // Without widgets (a screen in a bare test scene).
    HomeViewController();
    explicit HomeViewController(const Authored& authored);

    // 1 while the settings panel is closed, -1 while it is open.
    int SettingButtonTurn() const { return settingButtonTurn; }

    void OnShow() override;
    void OnClose() override;
    void Update() override;

    void OnClickPlayButton();
    void OnClickCharacterButton();
    void OnClickRewardButton();
    void OnClickLeaderboardButton();
    void OnClickSettingButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickShareButton();
    void OnClickRateAppButton();

private:
    // Shows the switches as the sound manager has them.
    void ShowSoundSwitch();
    void ShowMusicSwitch();

    const Authored authored_{};
    int settingButtonTurn = 1;
};

}  // namespace Tindrel
