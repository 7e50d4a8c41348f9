#include "src/views/HomeViewController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/views/NoticeController.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

HomeViewController::HomeViewController() : HomeViewController(Authored{}) {}

HomeViewController::HomeViewController(const Authored& authored)
    : BaseViewController(Tindrel::ViewType::HOME_VIEW),
      topPanelTrans(authored.topPanelTrans),
      bottomPanelTrans(authored.bottomPanelTrans),
      leftPanelTrans(authored.leftPanelTrans),
      gameNameTrans(authored.gameNameTrans),
      soundOnButtonTrans(authored.soundOnButtonTrans),
      soundOffButtonTrans(authored.soundOffButtonTrans),
      musicOnButtonTrans(authored.musicOnButtonTrans),
      musicOffButtonTrans(authored.musicOffButtonTrans),
      warningSignTrans(authored.warningSignTrans),
      currentLevelText(authored.currentLevelText),
      totalCoinsText(authored.totalCoinsText),
      notice(authored.notice) {}

void HomeViewController::OnShow() {
    SlideToY(topPanelTrans, 0.f, kSlideTime);
    SlideToY(bottomPanelTrans, 0.f, kSlideTime);
    if (gameNameTrans)
        ScaleRectTransform(gameNameTrans, engine::Vector2(0.f), engine::Vector2(1.f), kTitleGrowTime);
    settingButtonTurn = 1;
    if (currentLevelText) currentLevelText->SetText(ViewServices::LevelText());
    ShowSoundSwitch();
    ShowMusicSwitch();
    // The daily reward is only asked when no advertisement is ready.
    SetActive(warningSignTrans, ViewServices::IsRewardedAdReady() || ViewServices::IsDailyRewardAvailable());
    // The purse's own per-frame rewrite starts with the view's next frame.
    Update();
}

void HomeViewController::OnClose() {
    SetAnchoredY(topPanelTrans, kTopHiddenY);
    SetAnchoredY(bottomPanelTrans, kBottomHiddenY);
    SetAnchoredX(leftPanelTrans, kLeftHiddenX);
    if (gameNameTrans) gameNameTrans->transform().SetLocalScale(engine::Vector3(0.f));
    sceneObject().SetActive(false);
}

void HomeViewController::Update() {
    if (totalCoinsText) totalCoinsText->SetText(std::to_string(ViewServices::ShownTotalCoins()));
}

void HomeViewController::OnClickPlayButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Ingame", kSceneDelay);
}

void HomeViewController::OnClickCharacterButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Character", kSceneDelay);
}

void HomeViewController::OnClickRewardButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowView(ViewType::DAILY_REWARD_VIEW);
}

void HomeViewController::OnClickLeaderboardButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowView(ViewType::LEADERBOARD_VIEW);
}

void HomeViewController::OnClickSettingButton() {
    settingButtonTurn = -settingButtonTurn;
    ViewServices::PlayButtonSound();
    if (!leftPanelTrans) return;
    const engine::Vector2 from = leftPanelTrans->anchoredPosition();
    const float x = settingButtonTurn < 0 ? kLeftOpenX : kLeftHiddenX;
    MoveRectTransform(leftPanelTrans, from, engine::Vector2(x, from.y), kSlideTime);
}

void HomeViewController::OnClickSoundButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ToggleSound();
    ShowSoundSwitch();
}

void HomeViewController::OnClickMusicButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ToggleMusic();
    ShowMusicSwitch();
}

void HomeViewController::OnClickShareButton() {
    ViewServices::PlayButtonSound();
    const std::string told = ViewServices::ShareScreenshot();
    if (notice) notice->ShowBrief(told);
}

void HomeViewController::OnClickRateAppButton() {
    ViewServices::PlayButtonSound();
    const std::string told = ViewServices::OpenStorePage();
    if (notice) notice->ShowBrief(told);
}

void HomeViewController::ShowSoundSwitch() {
    const bool off = ViewServices::IsSoundOff();
    SetActive(soundOnButtonTrans, !off);
    SetActive(soundOffButtonTrans, off);
}

void HomeViewController::ShowMusicSwitch() {
    const bool off = ViewServices::IsMusicOff();
    SetActive(musicOffButtonTrans, off);
    SetActive(musicOnButtonTrans, !off);
}

}  // namespace Tindrel
