#pragma once

#include <string>
#include <string_view>

#include "engine/core/RecordReader.h"

namespace Tindrel {

// What the share and rate buttons point at (assets/ShareConfiguration.json): the game's store page.
class ShareConfiguration {
public:
    static constexpr std::string_view kPath = "ShareConfiguration";

    // The authored record; when the file is missing or malformed, a line on stderr and no address
    // (shares then carry the text alone and the rate button opens nothing).
    static ShareConfiguration Load();

    // An http or https address.
    const std::string& AppUrl() const { return appUrl; }

    void Read(engine::RecordReader& reader);

private:
    std::string appUrl;
};

}  // namespace Tindrel
