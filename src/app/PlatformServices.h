#pragma once

#include "engine/platform/notifications/NotificationCenter.h"
#include "engine/platform/share/ShareSheet.h"
#include "src/app/LaunchOptions.h"

namespace Tindrel {

// The device services a launch brings up, in the data folder: the notification store and the share
// sheet (which opens its folders only in a window), plus the clock offset. They are the current
// ones while this lives.
class PlatformServices {
public:
    explicit PlatformServices(const LaunchOptions& options);
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;
    ~PlatformServices();

    // --list-notifications: one line per kept notification, soonest first; the exit status.
    int ListNotifications() const;

private:
    engine::notifications::NotificationCenter notifications_;
    engine::share::ShareSheet shareSheet_;
};

}  // namespace Tindrel
