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
    : BaseViewController(Tindrel::ViewType::ENDGAME_VIEW),
      mainCanvasGroup(authored.mainCanvasGroup),
      collectedCoinsCanvasGroup(authored.collectedCoinsCanvasGroup),
      topPanelTrans(authored.topPanelTrans),
      bottomPanelTrans(authored.bottomPanelTrans),
      levelCompletedTextTrans(authored.levelCompletedTextTrans),
      levelFailedTextTrans(authored.levelFailedTextTrans),
      nextLevelButtonTrans(authored.nextLevelButtonTrans),
      replayLevelButtonTrans(authored.replayLevelButtonTrans),
      doubleCoinButtonTrans(authored.doubleCoinButtonTrans),
      sunbrustImageTrans(authored.sunbrustImageTrans),
      watchBestButtonTrans(authored.watchBestButtonTrans),
      currentLevelText(authored.currentLevelText),
      totalCoinsText(authored.totalCoinsText),
      collectedCoinsText(authored.collectedCoinsText),
      notice(authored.notice) {}

void EndGameViewController::OnShow() {
    if (mainCanvasGroup) FadeInCanvasGroup(mainCanvasGroup, kFadeTime, 0.f);
    SlideToY(topPanelTrans, 0.f, kSlideTime);
    SlideToY(bottomPanelTrans, 0.f, kSlideTime);
    StartCoroutine(CRRotateSunbrustImage());

    const bool completed = ViewServices::IsLevelCompleted();
    SetActive(levelCompletedTextTrans, completed);
    SetActive(nextLevelButtonTrans, completed);
    SetActive(levelFailedTextTrans, !completed);
    SetActive(replayLevelButtonTrans, !completed);
    // The turning rays celebrate a completed level; over a failed one they would mock the player.
    // They keep turning either way, so a later completed showing finds them as it expects.
    SetActive(sunbrustImageTrans, completed);
    SetActive(watchBestButtonTrans, ViewServices::HasBestRun());

    const bool collected = ViewServices::CollectedCoins() >= 1;
    if (collectedCoinsCanvasGroup) {
        collectedCoinsCanvasGroup->sceneObject().SetActive(collected);
        if (collected) FadeInCanvasGroup(collectedCoinsCanvasGroup, kCoinsFadeTime, kCoinsFadeDelay);
    }
    if (collected) {
        SetActive(doubleCoinButtonTrans, ViewServices::IsRewardedAdReady());
        StartCoroutine(CRRotateSunbrustImage());
    }
    if (currentLevelText) currentLevelText->SetText(ViewServices::LevelText());
    // The counters' own per-frame rewrite starts with the view's next frame.
    Update();
}

void EndGameViewController::OnClose() {
    if (mainCanvasGroup) mainCanvasGroup->SetAlpha(0.f);
    if (collectedCoinsCanvasGroup) collectedCoinsCanvasGroup->SetAlpha(0.f);
    SetAnchoredY(topPanelTrans, kTopHiddenY);
    SetAnchoredY(bottomPanelTrans, kBottomHiddenY);
    sceneObject().SetActive(false);
}

void EndGameViewController::Update() {
    if (totalCoinsText) totalCoinsText->SetText(std::to_string(ViewServices::ShownTotalCoins()));
    if (collectedCoinsText) collectedCoinsText->SetText(std::to_string(ViewServices::ShownCollectedCoins()));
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
    if (notice) notice->ShowBrief(told);
}

void EndGameViewController::OnClickWatchBestButton() {
    ViewServices::PlayButtonSound();
    ViewServices::WatchBestRun();
}

void EndGameViewController::OnClickClaimButton() {
    ViewServices::PlayButtonSound();
    ViewServices::AddTotalCoins(ViewServices::CollectedCoins(), kClaimDelay);
    if (collectedCoinsCanvasGroup) collectedCoinsCanvasGroup->sceneObject().SetActive(false);
}

void EndGameViewController::OnClickDoubleCoinButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowRewardedAd();
    SetActive(doubleCoinButtonTrans, false);
}

engine::Routine EndGameViewController::CRRotateSunbrustImage() {
    if (!sunbrustImageTrans) co_return;
    engine::Transform& rays = sunbrustImageTrans->transform();
    while (sceneObject().activeInHierarchy()) {
        engine::Vector3 angles = rays.localEulerAngles();
        angles.z += kRaysSpeed * engine::Time::deltaTime();
        rays.SetLocalEulerAngles(angles);
        co_await engine::NextFrame();
    }
}

}  // namespace Tindrel
