#include "src/app/EngineSetup.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Folders.h"
#include "engine/prefs/SettingsStore.h"

#ifndef TINDREL_SOURCE_ASSETS
#define TINDREL_SOURCE_ASSETS "assets"
#endif
#ifndef TINDREL_INSTALL_ASSETS
#define TINDREL_INSTALL_ASSETS TINDREL_SOURCE_ASSETS
#endif

namespace Tindrel {

void EngineSetup::Apply() {
    engine::Log::SetPrefix("tindrel");
    engine::Folders::SetAppFolder("tindrel");
    engine::Resources::SetAssetPlaces(
        {"TINDREL_ASSETS", "share/tindrel/assets", TINDREL_SOURCE_ASSETS, TINDREL_INSTALL_ASSETS});
    const char* trace = std::getenv("TINDREL_TRACE_SETTINGS");
    engine::SettingsStore::TraceWrites(trace && std::string_view(trace) == "1");
}

}  // namespace Tindrel
