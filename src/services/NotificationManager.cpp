#include "src/services/NotificationManager.h"

#include <algorithm>
#include <utility>

#include "engine/platform/LocalClock.h"
#include "engine/platform/notifications/NotificationCenter.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

namespace notifications = engine::notifications;

constexpr const char* kIcon = "icon";
constexpr const char* kChannelDescription = "Generic Notifications";

void CancelAll(notifications::NotificationCenter& center) {
    center.CancelAllDisplayedNotifications();
    center.CancelAllScheduledNotifications();
}

notifications::NotificationChannel Channel(const std::string& id, const char* name) {
    notifications::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = kChannelDescription;
    channel.importance = notifications::Importance::Default;
    return channel;
}

void Send(notifications::NotificationCenter& center, const std::string& channel, const std::string& title,
          const std::string& text, double secondsFromNow) {
    notifications::Notification n;
    n.title = title;
    n.text = text;
    n.smallIcon = kIcon;
    n.largeIcon = kIcon;
    n.fireTime = engine::LocalClock::NowSecondsSinceEpoch() + secondsFromNow;
    center.SendNotification(n, channel);
}

}  // namespace

NotificationManager::NotificationManager(Authored authored) : authored_(std::move(authored)) {}

void NotificationManager::Start() {
    notifications::NotificationCenter* center = notifications::NotificationCenter::Current();
    if (!center) return;
    CancelAll(*center);
    center->RegisterNotificationChannel(
        Channel(authored_.dailyNotificationChanelID, "Daily Notification Channel"));
    center->RegisterNotificationChannel(
        Channel(authored_.dailyRewardNotificationChanelID, "Rewar Coins Notification Channel"));
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    notifications::NotificationCenter* center = notifications::NotificationCenter::Current();
    if (!center) return;
    CancelAll(*center);
    Send(*center, authored_.dailyNotificationChanelID, authored_.dailyNotificationTitle,
         authored_.dailyNotificationText, authored_.fireTime);
    DailyRewardManager* daily = ServiceLinks::DailyReward();
    const int remaining = daily ? daily->TimeRemainsTillNextReward() : 0;
    Send(*center, authored_.dailyRewardNotificationChanelID, authored_.dailyRewardNotificationTitle,
         authored_.dailyRewardNotificationText, std::clamp(remaining, kMinRewardDelay, kMaxRewardDelay));
}

}  // namespace Tindrel
