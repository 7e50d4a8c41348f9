#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::notifications {

enum class Importance { None, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

// A channel the game's notifications are posted on; the player can silence each one on its own.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;  // milliseconds off, on, off, ...
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace engine::notifications
