#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tindrel {

class AdManager;
class CharacterContainer;
class CoinManager;
class DailyRewardManager;
class LeaderboardManager;
class NotificationManager;
class ShareManager;
class SoundManager;

// The one long-lived object of the game: it survives every scene load and holds the services, which
// the rest of the game reaches only through Instance(). The first hub ever created survives; a later
// one (a scene that holds a hub, loaded again) destroys its own object at once, services and all.
class ServicesManager : public engine::Behaviour {
public:
    // The services, components of the hub's object or of objects below it. A service that does not
    // exist yet stays null.
    struct Authored {
        Tindrel::SoundManager* soundManager = nullptr;
        Tindrel::CoinManager* coinManager = nullptr;
        Tindrel::ShareManager* shareManager = nullptr;
        Tindrel::CharacterContainer* characterContainer = nullptr;
        Tindrel::DailyRewardManager* dailyRewardManager = nullptr;
        Tindrel::LeaderboardManager* leaderboardManager = nullptr;
        Tindrel::NotificationManager* notificationManager = nullptr;
        Tindrel::AdManager* adManager = nullptr;
    };

    explicit ServicesManager(const Authored& authored);

    // The live hub; null before the first one was created (and once its engine is gone).
    static ServicesManager* Instance() { return instance.get(); }

    Tindrel::SoundManager* SoundManager() const { return authored_.soundManager; }
    Tindrel::CoinManager* CoinManager() const { return authored_.coinManager; }
    Tindrel::ShareManager* ShareManager() const { return authored_.shareManager; }
    Tindrel::DailyRewardManager* DailyRewardManager() const { return authored_.dailyRewardManager; }
    Tindrel::LeaderboardManager* LeaderboardManager() const { return authored_.leaderboardManager; }
    Tindrel::NotificationManager* NotificationManager() const { return authored_.notificationManager; }
    Tindrel::CharacterContainer* CharacterContainer() const { return authored_.characterContainer; }
    Tindrel::AdManager* AdManager() const { return authored_.adManager; }

    void Awake() override;

private:
    // A Ref, so that a hub freed with its engine (tests run many engines) reads as absent.
    static inline engine::Ref<ServicesManager> instance;

    const Authored authored_{};
};

}  // namespace Tindrel
