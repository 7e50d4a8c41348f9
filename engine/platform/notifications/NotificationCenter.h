#pragma once

#include <string>
#include <vector>

#include "engine/platform/notifications/Notification.h"
#include "engine/platform/notifications/NotificationChannel.h"

namespace engine::notifications {

// The device's local-notification service. There is no system tray here, so channels and notifications
// are kept in a small JSON file (in the data folder) that outlives the game, as the real service's
// queue does, and the game's --list-notifications shows it. A notification whose fire time has passed
// counts as displayed, one still ahead as scheduled. Every change is written at once, atomically
// (temporary file, then rename), so a crash leaves the old list or the new one. An unreadable file is
// reported, moved aside and started afresh. Main thread only.
class NotificationCenter {
public:
    struct Entry {
        int id = 0;
        std::string channelId;
        Notification notification;
    };

    explicit NotificationCenter(std::string path);
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The service the game uses; null (every caller then does nothing) until the application sets one.
    static NotificationCenter* Current() { return current_; }
    static void SetCurrent(NotificationCenter* center) { current_ = center; }

    void CancelAllDisplayedNotifications();
    void CancelAllScheduledNotifications();
    // Registering an id again updates that channel.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Answers the notification's id; -1, with a line on stderr, when the channel is not registered.
    int SendNotification(const Notification& notification, const std::string& channelId);

    std::vector<NotificationChannel> Channels() const;
    // Everything kept, in the order sent.
    std::vector<Entry> Notifications() const;
    // Those whose fire time is still ahead.
    std::vector<Entry> ScheduledNotifications() const;
    const std::string& path() const { return path_; }

private:
    struct State {
        int nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<Entry> notifications;
    };

    State Load() const;
    void Save(const State& state) const;
    // Drops the notifications whose fire time has passed (displayed) or not (scheduled).
    void CancelWhere(bool displayed);

    std::string path_;

    static inline NotificationCenter* current_ = nullptr;
};

}  // namespace engine::notifications
