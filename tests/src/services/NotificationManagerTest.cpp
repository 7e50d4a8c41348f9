#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PinnedClock.h"
#include "engine/platform/notifications/NotificationCenter.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/HubFixture.h"
#include "src/services/NotificationManager.h"

namespace Tindrel {
namespace {

namespace notifications = engine::notifications;

// The real hub with a notification store of its own in the test's folder.
class NotificationManagerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        PinnedClock::Set(2024, 3, 7, 21, 5, 9);
        notifications::NotificationCenter::SetCurrent(&center_);
    }
    void TearDown() override {
        notifications::NotificationCenter::SetCurrent(nullptr);
        HubFixture::TearDown();
    }
    ServicesManager* StartHub() {
        ServicesManager* hub = SpawnHub();
        Step();
        return hub;
    }
    // Seconds from now until each scheduled notification fires, by channel.
    double FiresIn(const std::string& channel) const {
        for (const auto& e : center_.ScheduledNotifications())
            if (e.channelId == channel)
                return e.notification.fireTime - engine::LocalClock::NowSecondsSinceEpoch();
        ADD_FAILURE() << "nothing scheduled on " << channel;
        return -1;
    }
    static constexpr const char* kDaily = "daily_notification_chanel_id";
    static constexpr const char* kReward = "reward_coins_notification_chanel_id";

    PinnedClock clock_;
    notifications::NotificationCenter center_{folder_.File("notifications.json")};
};

TEST_F(NotificationManagerTest, StartCancelsWhatWasLeftAndRegistersTheTwoChannelsDailyFirst) {
    notifications::NotificationChannel old;
    old.id = kDaily;
    center_.RegisterNotificationChannel(old);
    notifications::Notification left;
    left.fireTime = engine::LocalClock::NowSecondsSinceEpoch() + 600;
    center_.SendNotification(left, kDaily);
    left.fireTime -= 1200;  // one already shown
    center_.SendNotification(left, kDaily);

    StartHub();
    EXPECT_TRUE(center_.Notifications().empty());
    const std::vector<notifications::NotificationChannel> channels = center_.Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, kDaily);
    EXPECT_EQ(channels[0].name, "Daily Notification Channel");
    EXPECT_EQ(channels[1].id, kReward);
    EXPECT_EQ(channels[1].name, "Rewar Coins Notification Channel");
    for (const auto& c : channels) {
        EXPECT_EQ(c.description, "Generic Notifications");
        EXPECT_EQ(c.importance, notifications::Importance::Default);
        EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
        EXPECT_TRUE(c.vibrationPattern.empty());
        EXPECT_EQ(c.lockScreenVisibility, notifications::LockScreenVisibility::Private);
    }
}

TEST_F(NotificationManagerTest, APauseSchedulesTheComeBackNoteAndTheRewardNoteForWhenItIsReady) {
    ServicesManager* hub = StartHub();
    // The reward is there to take: its note comes 30 s after leaving.
    engine_->SetApplicationPaused(true);
    EXPECT_EQ(FiresIn(kDaily), 86400);
    EXPECT_EQ(FiresIn(kReward), 30);
    const auto kept = center_.ScheduledNotifications();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].channelId, kDaily);  // sent first
    EXPECT_EQ(kept[0].notification.title, "Hey. What's up !!!");
    EXPECT_EQ(kept[0].notification.text, "Come back. There are new levels !!!");
    EXPECT_EQ(kept[1].notification.title, "Hey. What's up !!!");
    EXPECT_EQ(kept[1].notification.text, "Your reward is ready. Claim it now !!!");
    for (const auto& e : kept) {
        EXPECT_EQ(e.notification.smallIcon, "icon");
        EXPECT_EQ(e.notification.largeIcon, "icon");
        EXPECT_FALSE(e.notification.shouldAutoCancel);
        EXPECT_EQ(e.notification.repeatInterval, 0);
    }
    engine_->SetApplicationPaused(false);  // coming back changes nothing
    EXPECT_EQ(center_.ScheduledNotifications().size(), 2u);

    // Ten hours after a claim the reward note waits the other fourteen; a second pause replaces both.
    hub->DailyRewardManager()->HandleClaimedCurrentDailyReward();
    engine::LocalClock::Advance(10 * 3600);
    engine_->SetApplicationPaused(true);
    EXPECT_EQ(FiresIn(kReward), 50400);
    EXPECT_EQ(FiresIn(kDaily), 86400);
    EXPECT_EQ(center_.Notifications().size(), 2u);
    engine_->SetApplicationPaused(true);
    EXPECT_EQ(center_.Notifications().size(), 2u);
}

}  // namespace
}  // namespace Tindrel
