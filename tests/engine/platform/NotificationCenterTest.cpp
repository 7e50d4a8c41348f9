#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/LocalClock.h"
#include "engine/platform/PinnedClock.h"
#include "engine/platform/notifications/NotificationCenter.h"
#include "engine/prefs/TempFolder.h"

using namespace engine::notifications;
namespace fs = std::filesystem;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { PinnedClock::Set(2024, 3, 7, 21, 5, 9); }
    static Notification Note(const std::string& title, double inSeconds) {
        Notification n;
        n.title = title;
        n.text = title + " text";
        n.fireTime = engine::LocalClock::NowSecondsSinceEpoch() + inSeconds;
        return n;
    }
    PinnedClock clock_;
    TempFolder folder_;
    std::string path_ = folder_.File("data/notifications.json");
};

TEST_F(NotificationCenterTest, KeepsChannelsAndNotificationsAcrossStartsAndCancelsByFireTime) {
    {
        NotificationCenter center(path_);
        NotificationChannel channel;
        channel.id = "a";
        channel.name = "First";
        channel.vibrationPattern = {100, 200};
        center.RegisterNotificationChannel(channel);
        channel.name = "First, renamed";
        center.RegisterNotificationChannel(channel);  // an update, not a second channel
        EXPECT_EQ(center.SendNotification(Note("soon", 30), "a"), 1);
        EXPECT_EQ(center.SendNotification(Note("later", 3600), "a"), 2);
        EXPECT_EQ(center.SendNotification(Note("lost", 10), "nowhere"), -1);
    }
    NotificationCenter center(path_);  // a later start reads the same file
    ASSERT_EQ(center.Channels().size(), 1u);
    EXPECT_EQ(center.Channels()[0].name, "First, renamed");
    EXPECT_EQ(center.Channels()[0].vibrationPattern, (std::vector<int64_t>{100, 200}));
    ASSERT_EQ(center.ScheduledNotifications().size(), 2u);

    // 31 s on, the first one has been shown; each cancel takes only its own kind.
    engine::LocalClock::Advance(31);
    EXPECT_EQ(center.ScheduledNotifications().size(), 1u);
    center.CancelAllDisplayedNotifications();
    ASSERT_EQ(center.Notifications().size(), 1u);
    EXPECT_EQ(center.Notifications()[0].notification.title, "later");
    EXPECT_EQ(center.Notifications()[0].notification.text, "later text");
    center.CancelAllScheduledNotifications();
    EXPECT_TRUE(center.Notifications().empty());
    // Ids keep counting, so an old id never names a new notification.
    EXPECT_EQ(center.SendNotification(Note("again", 60), "a"), 3);
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

// Every start cancels both kinds and registers its channel: when that changes nothing, the store is
// not written again (each write is synced to disk).
TEST_F(NotificationCenterTest, AStartThatChangesNothingWritesNothing) {
    NotificationCenter center(path_);
    center.CancelAllDisplayedNotifications();
    center.CancelAllScheduledNotifications();
    EXPECT_FALSE(fs::exists(path_));
    NotificationChannel channel;
    channel.id = "a";
    center.RegisterNotificationChannel(channel);
    ASSERT_TRUE(fs::exists(path_));
    const auto old = fs::last_write_time(path_) - std::chrono::hours(1);
    fs::last_write_time(path_, old);
    center.RegisterNotificationChannel(channel);
    center.CancelAllDisplayedNotifications();
    center.CancelAllScheduledNotifications();
    EXPECT_EQ(fs::last_write_time(path_), old);
    channel.name = "renamed";
    center.RegisterNotificationChannel(channel);
    EXPECT_NE(fs::last_write_time(path_), old);
}

TEST_F(NotificationCenterTest, AnUnreadableFileIsMovedAsideAndStartedAfresh) {
    fs::create_directories(fs::path(path_).parent_path());
    for (const char* text :
         {"{not json", "[]", R"({"nextId": 1, "channels": [{"name": "no id"}], "notifications": []})",
          R"({"nextId": "x", "channels": [], "notifications": []})"}) {
        std::ofstream(path_) << text;
        NotificationCenter center(path_);
        EXPECT_TRUE(center.Channels().empty()) << text;
        EXPECT_TRUE(fs::exists(path_ + ".unreadable")) << text;
        NotificationChannel channel;
        channel.id = "a";
        center.RegisterNotificationChannel(channel);
        EXPECT_EQ(center.Channels().size(), 1u) << text;
    }
}

}  // namespace
