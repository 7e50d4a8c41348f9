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
    : BaseViewController(Tindrel::ViewType::HOME_VIEW), authored_(authored) {}

void HomeViewController::OnShow() {
    SlideToY(authored_.topPanelTrans, 0.f, kSlideTime);
    SlideToY(authored_.bottomPanelTrans, 0.f, kSlideTime);
    if (authored_.gameNameTrans)
        ScaleRectTransform(authored_.gameNameTrans, engine::Vector2(0.f), engine::Vector2(1.f),
                           kTitleGrowTime);
    settingButtonTurn = 1;
    if (authored_.currentLevelText) authored_.currentLevelText->SetText(ViewServices::LevelText());
    ShowSoundSwitch();
    ShowMusicSwitch();
    // The daily reward is only asked when no advertisement is ready.
    SetActive(authored_.warningSignTrans,
              ViewServices::IsRewardedAdReady() || ViewServices::IsDailyRewardAvailable());
    // The purse's own per-frame rewrite starts with the view's next frame.
    Update();
}

void HomeViewController::OnClose() {
    SetAnchoredY(authored_.topPanelTrans, kTopHiddenY);
    SetAnchoredY(authored_.bottomPanelTrans, kBottomHiddenY);
    SetAnchoredX(authored_.leftPanelTrans, kLeftHiddenX);
    if (authored_.gameNameTrans) authored_.gameNameTrans->transform().SetLocalScale(engine::Vector3(0.f));
    sceneObject().SetActive(false);
}

void HomeViewController::Update() {
    if (authored_.totalCoinsText)
        authored_.totalCoinsText->SetText(std::to_string(ViewServices::ShownTotalCoins()));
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
    if (!authored_.leftPanelTrans) return;
    const engine::Vector2 from = authored_.leftPanelTrans->anchoredPosition();
    const float x = settingButtonTurn < 0 ? kLeftOpenX : kLeftHiddenX;
    MoveRectTransform(authored_.leftPanelTrans, from, engine::Vector2(x, from.y), kSlideTime);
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
    if (authored_.notice) authored_.notice->ShowBrief(told);
}

void HomeViewController::OnClickRateAppButton() {
    ViewServices::PlayButtonSound();
    const std::string told = ViewServices::OpenStorePage();
    if (authored_.notice) authored_.notice->ShowBrief(told);
}

void HomeViewController::ShowSoundSwitch() {
    const bool off = ViewServices::IsSoundOff();
    SetActive(authored_.soundOnButtonTrans, !off);
    SetActive(authored_.soundOffButtonTrans, off);
}

void HomeViewController::ShowMusicSwitch() {
    const bool off = ViewServices::IsMusicOff();
    SetActive(authored_.musicOffButtonTrans, off);
    SetActive(authored_.musicOnButtonTrans, !off);
}

}  // namespace Tindrel
