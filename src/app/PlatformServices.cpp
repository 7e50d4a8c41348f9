#include "src/app/PlatformServices.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Folders.h"
#include "engine/platform/LocalClock.h"
#include "src/app/DataFolderFiles.h"

namespace Tindrel {

namespace {

std::string InDataFolder(const char* name) {
    return engine::Folders::Join(engine::Folders::DataFolder(), name);
}

}  // namespace

PlatformServices::PlatformServices(const LaunchOptions& options)
    : notifications_(InDataFolder(DataFolderFiles::kNotifications)),
      // A replay's shares are not the viewer's: they stay in its throwaway folder.
      shareSheet_(InDataFolder("shared"),
                  !options.headless && !options.offscreen && options.replayPath.empty()) {
    engine::LocalClock::SetOffset(options.clockOffset);
    engine::notifications::NotificationCenter::SetCurrent(&notifications_);
    engine::share::ShareSheet::SetCurrent(&shareSheet_);
}

PlatformServices::~PlatformServices() {
    engine::notifications::NotificationCenter::SetCurrent(nullptr);
    engine::share::ShareSheet::SetCurrent(nullptr);
    engine::LocalClock::SetOffset(0);
}

int PlatformServices::ListNotifications() const {
    std::vector<engine::notifications::NotificationCenter::Entry> kept = notifications_.Notifications();
    if (kept.empty()) {
        std::printf("no notifications scheduled (%s)\n", notifications_.path().c_str());
        return 0;
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    const double now = engine::LocalClock::NowSecondsSinceEpoch();
    for (const auto& entry : kept) {
        const engine::notifications::Notification& n = entry.notification;
        std::printf("%s  %s  \"%s\"  \"%s\"%s\n", engine::LocalClock::Format(n.fireTime).c_str(),
                    entry.channelId.c_str(), n.title.c_str(), n.text.c_str(),
                    n.fireTime <= now ? "  (shown)" : "");
    }
    return 0;
}

}  // namespace Tindrel
