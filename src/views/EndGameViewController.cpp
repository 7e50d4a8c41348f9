#include "src/views/EndGameViewController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/views/NoticeController.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

EndGameViewController::EndGameViewController() : EndGameViewController(Authored{}) {}

EndGameViewController::EndGameViewController(const Authored& authored)
    : BaseViewController(Tindrel::ViewType::ENDGAME_VIEW), authored_(authored) {}

void EndGameViewController::OnShow() {
    if (authored_.mainCanvasGroup) FadeInCanvasGroup(authored_.mainCanvasGroup, kFadeTime, 0.f);
    SlideToY(authored_.topPanelTrans, 0.f, kSlideTime);
    SlideToY(authored_.bottomPanelTrans, 0.f, kSlideTime);
    StartCoroutine(CRRotateSunbrustImage());

    const bool completed = ViewServices::IsLevelCompleted();
    SetActive(authored_.levelCompletedTextTrans, completed);
    SetActive(authored_.nextLevelButtonTrans, completed);
    SetActive(authored_.levelFailedTextTrans, !completed);
    SetActive(authored_.replayLevelButtonTrans, !completed);
    // The turning rays celebrate a completed level; over a failed one they would mock the player.
    // They keep turning either way, so a later completed showing finds them as it expects.
    SetActive(authored_.sunbrustImageTrans, completed);
    SetActive(authored_.watchBestButtonTrans, ViewServices::HasBestRun());

    const bool collected = ViewServices::CollectedCoins() >= 1;
    if (authored_.collectedCoinsCanvasGroup) {
        authored_.collectedCoinsCanvasGroup->sceneObject().SetActive(collected);
        if (collected)
            FadeInCanvasGroup(authored_.collectedCoinsCanvasGroup, kCoinsFadeTime, kCoinsFadeDelay);
    }
    if (collected) {
        SetActive(authored_.doubleCoinButtonTrans, ViewServices::IsRewardedAdReady());
        StartCoroutine(CRRotateSunbrustImage());
    }
    if (authored_.currentLevelText) authored_.currentLevelText->SetText(ViewServices::LevelText());
    // The counters' own per-frame rewrite starts with the view's next frame.
    Update();
}

void EndGameViewController::OnClose() {
    if (authored_.mainCanvasGroup) authored_.mainCanvasGroup->SetAlpha(0.f);
    if (authored_.collectedCoinsCanvasGroup) authored_.collectedCoinsCanvasGroup->SetAlpha(0.f);
    SetAnchoredY(authored_.topPanelTrans, kTopHiddenY);
    SetAnchoredY(authored_.bottomPanelTrans, kBottomHiddenY);
    sceneObject().SetActive(false);
}

void EndGameViewController::Update() {
    if (authored_.totalCoinsText)
        authored_.totalCoinsText->SetText(std::to_string(ViewServices::ShownTotalCoins()));
    if (authored_.collectedCoinsText)
        authored_.collectedCoinsText->SetText(std::to_string(ViewServices::ShownCollectedCoins()));
}

void EndGameViewController::OnClickPlayButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Ingame", kSceneDelay);
}

void EndGameViewController::OnClickHomeButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Home", kSceneDelay);
}

void EndGameViewController::OnClickCharacterButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Character", kSceneDelay);
}

void EndGameViewController::OnClickShareButton() {
    ViewServices::PlayButtonSound();
    const std::string told = ViewServices::ShareScreenshot();
    if (authored_.notice) authored_.notice->ShowBrief(told);
}

void EndGameViewController::OnClickWatchBestButton() {
    ViewServices::PlayButtonSound();
    ViewServices::WatchBestRun();
}

void EndGameViewController::OnClickClaimButton() {
    ViewServices::PlayButtonSound();
    ViewServices::AddTotalCoins(ViewServices::CollectedCoins(), kClaimDelay);
    if (authored_.collectedCoinsCanvasGroup)
        authored_.collectedCoinsCanvasGroup->sceneObject().SetActive(false);
}

void EndGameViewController::OnClickDoubleCoinButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowRewardedAd();
    SetActive(authored_.doubleCoinButtonTrans, false);
}

engine::Routine EndGameViewController::CRRotateSunbrustImage() {
    if (!authored_.sunbrustImageTrans) co_return;
    engine::Transform& rays = authored_.sunbrustImageTrans->transform();
    while (sceneObject().activeInHierarchy()) {
        engine::Vector3 angles = rays.localEulerAngles();
        angles.z += kRaysSpeed * engine::Time::deltaTime();
        rays.SetLocalEulerAngles(angles);
        co_await engine::NextFrame();
    }
}

}  // namespace Tindrel
