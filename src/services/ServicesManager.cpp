#include "src/services/ServicesManager.h"

#include "engine/core/SceneObject.h"

namespace Tindrel {

ServicesManager::ServicesManager(const Authored& authored)
    : soundManager(authored.soundManager),
      coinManager(authored.coinManager),
      shareManager(authored.shareManager),
      characterContainer(authored.characterContainer),
      dailyRewardManager(authored.dailyRewardManager),
      leaderboardManager(authored.leaderboardManager),
      notificationManager(authored.notificationManager),
      adManager(authored.adManager) {}

void ServicesManager::Awake() {
    if (ServicesManager* live = Instance(); live && live != this) {
        // Gone within this frame, before any of its services wakes up.
        engine::SceneObject::Destroy(&sceneObject());
        return;
    }
    instance = this;
    sceneObject().DontDestroyOnLoad();
}

}  // namespace Tindrel
