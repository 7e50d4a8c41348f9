#include "src/services/ShareConfiguration.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tindrel {

ShareConfiguration ShareConfiguration::Load() {
    try {
        if (auto record = engine::Resources::Load<ShareConfiguration>(kPath)) return *record;
        engine::Log::Say("%s.json: not found under %s; sharing without a store address",
                         std::string(kPath).c_str(), engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        engine::Log::Say("%s; sharing without a store address", error.what());
    }
    return {};
}

void ShareConfiguration::Read(engine::RecordReader& reader) {
    reader.Read("appUrl", appUrl);
    // The rate button hands it to the desktop's opener: only a web address, never a file or a program.
    const bool web = appUrl.starts_with("https://") || appUrl.starts_with("http://");
    if (!web || appUrl.find_first_of(" \t\r\n") != std::string::npos)
        reader.Fail("appUrl", "must be an http or https address without spaces");
}

}  // namespace Tindrel
