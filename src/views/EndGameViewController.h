#pragma once

#include "engine/core/Routine.h"
#include "src/views/BaseViewController.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

class NoticeController;

// The end of a run: the completed or failed caption over turning rays, the level and the purse, the
// coins of the run with their claim button (and a button that doubles them with a rewarded
// advertisement), share, and the ways on: the next run (or a replay), home, the characters.
class EndGameViewController : public BaseViewController {
public:
    struct Authored {
        engine::CanvasGroup* mainCanvasGroup = nullptr;
        engine::CanvasGroup* collectedCoinsCanvasGroup = nullptr;
        engine::RectTransform* topPanelTrans = nullptr;
        engine::RectTransform* bottomPanelTrans = nullptr;
        engine::RectTransform* levelCompletedTextTrans = nullptr;
        engine::RectTransform* levelFailedTextTrans = nullptr;
        engine::RectTransform* nextLevelButtonTrans = nullptr;
        engine::RectTransform* replayLevelButtonTrans = nullptr;
        engine::RectTransform* doubleCoinButtonTrans = nullptr;
        engine::RectTransform* sunbrustImageTrans = nullptr;
        // Shown when the level's best run is kept as a replay.
        engine::RectTransform* watchBestButtonTrans = nullptr;
        engine::Text* currentLevelText = nullptr;
        engine::Text* totalCoinsText = nullptr;
        engine::Text* collectedCoinsText = nullptr;
        // Where a share went, or that progress can't be saved.
        NoticeController* notice = nullptr;
    };

    static constexpr float kFadeTime = 0.75f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kCoinsFadeTime = 0.5f;
    static constexpr float kCoinsFadeDelay = 0.75f;
    // Degrees a second of one rotation routine; with coins two run.
    static constexpr float kRaysSpeed = 75.f;
    static constexpr float kSceneDelay = 0.25f;
    static constexpr float kClaimDelay = 0.25f;
    static constexpr float kTopHiddenY = 250.f;
    static constexpr float kBottomHiddenY = -300.f;

    EndGameViewController();
    explicit EndGameViewController(const Authored& authored);

    void OnShow() override;
    void OnClose() override;
    void Update() override;

    void OnClickPlayButton();
    void OnClickHomeButton();
    void OnClickCharacterButton();
    void OnClickShareButton();
    void OnClickWatchBestButton();
    void OnClickClaimButton();
    void OnClickDoubleCoinButton();

private:
    engine::Routine CRRotateSunbrustImage();

    const Authored authored_{};
};

}  // namespace Tindrel
