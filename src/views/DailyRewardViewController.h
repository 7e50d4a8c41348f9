#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "src/views/BaseViewController.h"
#include "src/views/DailyRewardItemController.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

// The daily reward screen: a tile per day of the cycle with its claimed marker, the coins of the
// reward to claim next, the claim button while the reward is available (else the time left until
// it is), the purse, and a free-coins button paid by a rewarded advertisement. The tiles are built
// on the first showing and kept, since the view lives as long as the view manager.
class DailyRewardViewController : public BaseViewController {
public:
    // References into the view's own template.
    struct Authored {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::RectTransform* dailyrewardItemsPanelTrans = nullptr;
        engine::RectTransform* claimButtonTrans = nullptr;
        engine::Button* freeCoinsButton = nullptr;
        engine::Text* totalCoinsText = nullptr;
        engine::Text* rewardCoinText = nullptr;
        engine::Text* nextRewardTimeText = nullptr;
        // The countdown's box, which lies under the claim button: shown only while the claim is not,
        // so it never shows through the button as the view fades in.
        engine::RectTransform* nextRewardTimePanelTrans = nullptr;
        engine::Template<DailyRewardItemController> dailyRewardItemControllerTemplate;
        // Distance between the centres of neighbouring tiles; the row is centred in the panel.
        float itemPitch = 200.f;
    };

    static constexpr float kFadeTime = 0.75f;
    static constexpr float kClaimedCoinsDelay = 0.25f;

    explicit DailyRewardViewController(Authored authored);

    void OnShow() override;
    void OnClose() override;
    // The claim button or the countdown, and the purse.
    void Update() override;

    // Refreshes the claimed marker of every tile, in order; the daily reward service calls it too
    // when a new cycle starts.
    void UpdateClaimedPanelOfAllItems();

    void OnClickClaimButton();
    void OnClickFreeCoinsButton();
    void OnClickCloseButton();

    const std::vector<DailyRewardItemController*>& ListDailyRewardItemController() const {
        return listDailyRewardItemController;
    }

private:
    void BuildItems();
    void SetRewardCoinText();

    engine::CanvasGroup* canvasGroup;
    engine::RectTransform* dailyrewardItemsPanelTrans;
    engine::RectTransform* claimButtonTrans;
    engine::Button* freeCoinsButton;
    engine::Text* totalCoinsText;
    engine::Text* rewardCoinText;
    engine::Text* nextRewardTimeText;
    engine::RectTransform* nextRewardTimePanelTrans;
    engine::Template<DailyRewardItemController> dailyRewardItemControllerTemplate;
    float itemPitch;
    std::vector<DailyRewardItemController*> listDailyRewardItemController;
};

}  // namespace Tindrel
