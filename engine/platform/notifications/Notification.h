#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::notifications {

enum class NotificationStyle { None, BigText };

// One notification to post at a moment of the local clock.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    double fireTime = 0;  // seconds since the epoch, on engine::LocalClock
    NotificationStyle style = NotificationStyle::None;
    int number = 0;
    bool shouldAutoCancel = false;
    std::string group;
    double repeatInterval = 0;      // seconds; 0 fires once
    std::optional<uint32_t> color;  // 0xRRGGBB
};

}  // namespace engine::notifications
