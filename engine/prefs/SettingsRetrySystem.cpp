#include "engine/prefs/SettingsRetrySystem.h"

#include "engine/prefs/SettingsStore.h"

namespace engine {

void SettingsRetrySystem::EndFrame() {
    if (SettingsStore* store = SettingsStore::Current()) store->RetryIfDue();
}

}  // namespace engine
