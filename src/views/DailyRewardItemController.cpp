#include "src/views/DailyRewardItemController.h"

#include <cctype>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "src/model/EnumText.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

void DailyRewardItemController::OnSetup(DayType dayType, int rewardedCoins) {
    const std::string_view name = ToString(dayType);
    const size_t underscore = name.find('_');
    std::string label =
        "DAY " +
        std::string(underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1));
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (authored_.rewardDayTxt) authored_.rewardDayTxt->SetText(label);
    if (authored_.rewardedCoinTxt) authored_.rewardedCoinTxt->SetText(std::to_string(rewardedCoins));
}

int DailyRewardItemController::DayNumberOf(std::string_view label) {
    if (label.empty() || label.back() < '0' || label.back() > '9') return 0;
    return label.back() - '0';
}

void DailyRewardItemController::HandleClaimedPanel() {
    const int day = DayNumberOf(authored_.rewardDayTxt ? std::string_view(authored_.rewardDayTxt->text())
                                                       : std::string_view());
    const engine::SettingsStore* store = ViewServices::Store();
    const int claimedDays =
        store ? store->GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0) : 0;
    // A label without a day number counts as not claimed.
    if (authored_.claimedPanel) authored_.claimedPanel->SetActive(day > 0 && day - 1 < claimedDays);
}

}  // namespace Tindrel
