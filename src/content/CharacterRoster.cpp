#include "src/content/CharacterRoster.h"

#include <string>

#include "engine/core/Resources.h"

namespace Tindrel {

std::shared_ptr<const CharacterRoster> CharacterRoster::Load() {
    return engine::Resources::Require<CharacterRoster>(kPath);
}

void CharacterRoster::Read(engine::RecordReader& reader) {
    reader.Read("characters", characters);
    if (characters.empty()) reader.Fail("characters", "is empty");
    const auto field = [](size_t index, const char* name) {
        return "characters[" + std::to_string(index) + "]." + name;
    };
    if (characters.front().PriceToUnlock() != 0)
        reader.Fail(field(0, "priceToUnlock"), "must be 0: the first character is selected from the start");
    for (size_t i = 0; i < characters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (characters[i].CharacterName() == characters[j].CharacterName())
                reader.Fail(field(i, "characterName"), "\"" + characters[i].CharacterName() +
                                                           "\" is already the name of characters[" +
                                                           std::to_string(j) + "]");
}

}  // namespace Tindrel
