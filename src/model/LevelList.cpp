#include "src/model/LevelList.h"

#include <limits>
#include <string>

#include "engine/core/Resources.h"

namespace Tindrel {

std::shared_ptr<const LevelList> LevelList::Load() { return engine::Resources::Require<LevelList>(kPath); }

const LevelConfiguration* LevelList::Find(int level) const {
    for (const LevelConfiguration& configuration : levels)
        if (configuration.ContainsLevel(level)) return &configuration;
    return nullptr;
}

void LevelList::Read(engine::RecordReader& reader) {
    reader.Read("levels", levels);
    if (levels.empty()) reader.Fail("levels", "is empty");

    // The saved level grows by one without limit, so the ranges must chain from 1 to the largest int.
    const auto field = [](size_t index, const char* name) {
        return "levels[" + std::to_string(index) + "]." + name;
    };
    int next = 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelConfiguration& level = levels[i];
        if (level.MinLevel() != next) {
            const char* what = level.MinLevel() > next ? "leaves a gap" : "overlaps";
            reader.Fail(field(i, "minLevel"),
                        std::to_string(level.MinLevel()) + " " + what + ": expected " + std::to_string(next) +
                            (i ? ", where the record before ends" : ", the first level"));
        }
        if (level.MaxLevel() <= level.MinLevel())
            reader.Fail(field(i, "maxLevel"), "must lie above minLevel, or the record covers no level");
        next = level.MaxLevel();
    }
    constexpr int kLast = std::numeric_limits<int>::max();
    if (next != kLast)
        reader.Fail(field(levels.size() - 1, "maxLevel"),
                    "levels from " + std::to_string(next) +
                        " on have no record: the last record must end at " + std::to_string(kLast));
}

}  // namespace Tindrel
