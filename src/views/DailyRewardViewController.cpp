#include "src/views/DailyRewardViewController.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/model/Utilities.h"
#include "src/services/DailyRewardManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

DailyRewardViewController::DailyRewardViewController(Authored a)
    : BaseViewController(Tindrel::ViewType::DAILY_REWARD_VIEW),
      canvasGroup(a.canvasGroup),
      dailyrewardItemsPanelTrans(a.dailyrewardItemsPanelTrans),
      claimButtonTrans(a.claimButtonTrans),
      freeCoinsButton(a.freeCoinsButton),
      totalCoinsText(a.totalCoinsText),
      rewardCoinText(a.rewardCoinText),
      nextRewardTimeText(a.nextRewardTimeText),
      nextRewardTimePanelTrans(a.nextRewardTimePanelTrans),
      dailyRewardItemControllerTemplate(std::move(a.dailyRewardItemControllerTemplate)),
      itemPitch(a.itemPitch) {}

void DailyRewardViewController::OnShow() {
    if (canvasGroup) FadeInCanvasGroup(canvasGroup, kFadeTime, 0.f);
    if (listDailyRewardItemController.empty()) BuildItems();
    UpdateClaimedPanelOfAllItems();
    SetRewardCoinText();
    if (freeCoinsButton) freeCoinsButton->SetInteractable(ViewServices::IsRewardedAdReady());
}

void DailyRewardViewController::OnClose() {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    sceneObject().SetActive(false);
}

void DailyRewardViewController::Update() {
    if (DailyRewardManager* daily = ViewServices::DailyReward()) {
        const int seconds = daily->TimeRemainsTillNextReward();
        SetActive(nextRewardTimePanelTrans, seconds > 0);
        if (seconds <= 0) {
            if (claimButtonTrans) claimButtonTrans->sceneObject().SetActive(true);
        } else {
            if (claimButtonTrans) claimButtonTrans->sceneObject().SetActive(false);
            if (nextRewardTimeText) nextRewardTimeText->SetText(Utilities::SecondsToTimeFormat(seconds));
        }
    }
    if (totalCoinsText) totalCoinsText->SetText(std::to_string(ViewServices::ShownTotalCoins()));
}

void DailyRewardViewController::BuildItems() {
    const DailyRewardManager* daily = ViewServices::DailyReward();
    if (!daily || !dailyrewardItemsPanelTrans) return;
    const auto days = daily->DailyRewardConfigurations();
    for (size_t i = 0; i < days.size(); ++i) {
        DailyRewardItemController* item = engine::Instantiate(dailyRewardItemControllerTemplate);
        if (!item) return;
        // Tile i is day i + 1 of the cycle, for the pilot and the tests as well as the layout.
        item->sceneObject().SetName(dailyRewardItemControllerTemplate.name() + std::to_string(i + 1));
        item->transform().SetParent(&dailyrewardItemsPanelTrans->transform(), true);
        item->transform().SetLocalScale(engine::Vector3(1.f));
        if (auto* rect = item->sceneObject().GetComponent<engine::RectTransform>()) {
            const float centre = (static_cast<float>(days.size()) - 1.f) * 0.5f;
            rect->SetAnchoredPosition(engine::Vector2((static_cast<float>(i) - centre) * itemPitch, 0.f));
        }
        item->OnSetup(days[i].DayType(), days[i].CoinAmount());
        listDailyRewardItemController.push_back(item);
    }
}

void DailyRewardViewController::UpdateClaimedPanelOfAllItems() {
    for (DailyRewardItemController* item : listDailyRewardItemController) item->HandleClaimedPanel();
}

void DailyRewardViewController::SetRewardCoinText() {
    if (const DailyRewardManager* daily = ViewServices::DailyReward(); daily && rewardCoinText)
        rewardCoinText->SetText(std::to_string(daily->GetCoinAmountOfCurrentDailyReward()));
}

void DailyRewardViewController::OnClickClaimButton() {
    ViewServices::PlayButtonSound();
    DailyRewardManager* daily = ViewServices::DailyReward();
    if (!daily) return;
    const int amount = daily->GetCoinAmountOfCurrentDailyReward();
    {
        // The coins and the claim in one commit: quitting during the count-up keeps both or neither.
        const engine::SettingsStore::Batch claim(ViewServices::Store());
        ViewServices::AddTotalCoins(amount, kClaimedCoinsDelay);
        daily->HandleClaimedCurrentDailyReward();
    }
    SetRewardCoinText();
    UpdateClaimedPanelOfAllItems();
}

void DailyRewardViewController::OnClickFreeCoinsButton() {
    ViewServices::PlayButtonSound();
    if (freeCoinsButton) freeCoinsButton->SetInteractable(false);
    ViewServices::ShowRewardedAd();
}

void DailyRewardViewController::OnClickCloseButton() {
    ViewServices::PlayButtonSound();
    ViewServices::ShowView(ViewType::HOME_VIEW);
}

}  // namespace Tindrel
