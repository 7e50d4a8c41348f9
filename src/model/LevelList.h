#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/model/LevelConfiguration.h"

namespace Tindrel {

// The authored level records in list order (assets/LevelList.json, {"levels": [...]}). Reading it
// checks that the ranges run from level 1 to the largest int with no gap or overlap, so every
// level the player can reach has exactly one record.
class LevelList {
public:
    static constexpr std::string_view kPath = "LevelList";

    // The list under the asset root, read once and kept. A missing or malformed list is a
    // ContentError: the game cannot start a run without it.
    static std::shared_ptr<const LevelList> Load();

    const std::vector<LevelConfiguration>& Levels() const { return levels; }
    // The first record in list order whose range holds the level; null when none does.
    const LevelConfiguration* Find(int level) const;

    void Read(engine::RecordReader& reader);

private:
    std::vector<LevelConfiguration> levels;
};

}  // namespace Tindrel
