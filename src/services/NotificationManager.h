#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Tindrel {

// Local reminders: whenever the game goes to the background it schedules a come-back note for a day
// later and a note for when the daily reward is ready, on two channels registered at start-up.
// Every start and every later pause first cancels what was there, so at most these two wait.
class NotificationManager : public engine::Behaviour {
public:
    struct Authored {
        std::string dailyNotificationTitle = "Hey. What's up !!!";
        std::string dailyNotificationText = "Come back. There are new levels !!!";
        int fireTime = 86400;  // seconds
        std::string dailyRewardNotificationTitle = "Hey. What's up !!!";
        std::string dailyRewardNotificationText = "Your reward is ready. Claim it now !!!";
        std::string dailyNotificationChanelID = "daily_notification_chanel_id";
        std::string dailyRewardNotificationChanelID = "reward_coins_notification_chanel_id";
    };

    // The reward note comes at least this long after leaving, at most a day.
    static constexpr int kMinRewardDelay = 30;
    static constexpr int kMaxRewardDelay = 86400;

    NotificationManager() : NotificationManager(Authored{}) {}
    explicit NotificationManager(Authored authored);

    // Cancels earlier notifications and registers the two channels, the daily one first.
    void Start() override;
    // Going to the background schedules the two notifications; coming back does nothing.
    void OnApplicationPause(bool paused) override;

private:
    const Authored authored_{};
};

}  // namespace Tindrel
