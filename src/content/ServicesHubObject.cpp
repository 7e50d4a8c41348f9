#include "src/content/ServicesHubObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "src/content/ServicesHubTemplate.h"
#include "src/services/ServicesManager.h"

namespace Tindrel {

void AddServicesHub(engine::Scene& scene) {
    if (ServicesManager::Instance()) return;
    static const engine::Template<ServicesManager> hub = MakeServicesHubTemplate();
    scene.AddRoot(hub.Build());
}

}  // namespace Tindrel
