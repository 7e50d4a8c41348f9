#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/content/CharacterDesign.h"

namespace Tindrel {

// The roster's designs in roster order (assets/CharacterRoster.json, {"characters": [...]}).
// Reading it checks what the game relies on: at least one design, unique names, the first one free
// (the selected index starts at 0 and must point at a tank the player owns).
class CharacterRoster {
public:
    static constexpr std::string_view kPath = "CharacterRoster";

    // The roster under the asset root, read once and kept. A missing or malformed roster is a
    // ContentError: there is no tank to drive without it.
    static std::shared_ptr<const CharacterRoster> Load();

    const std::vector<CharacterDesign>& Characters() const { return characters; }

    void Read(engine::RecordReader& reader);

private:
    std::vector<CharacterDesign> characters;
};

}  // namespace Tindrel
