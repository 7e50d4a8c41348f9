#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tindrel::fixtures {

// A complete, valid level record as JSON text. `changes` replaces fields (JSON text as the value) or
// adds unknown ones; an empty value leaves the field out.
inline std::string LevelRecordJson(int minLevel, int maxLevel,
                                   const std::map<std::string, std::string>& changes = {}) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"minLevel", std::to_string(minLevel)},
        {"maxLevel", std::to_string(maxLevel)},
        {"backgroundMusicClip", "\"Music/FOREST\""},
        {"minPlayerMovementSpeed", "4"},
        {"maxPlayerMovementSpeed", "6"},
        {"minPlayerSteeringSpeed", "2"},
        {"maxPlayerSteeringSpeed", "4"},
        {"coinItemFrequency", "0.4"},
        {"minCoinItemAmount", "2"},
        {"maxCoinItemAmount", "5"},
        {"magnetItemFrequency", "0.05"},
        {"shieldItemFrequency", "0.02"},
        {"platformType", "\"DESERT\""},
        {"minPlatformAmount", "10"},
        {"maxPlatformAmount", "15"},
        {"towerFrequency", "0.2"},
        {"listTowerConfiguration", R"([{"towerLevel": "LEVEL_3", "frequency": 1}])"},
        {"enemyFrequency", "0.2"},
        {"minEnemyMovementSpeed", "1.5"},
        {"maxEnemyMovementSpeed", "2.5"},
        {"listEnemyConfiguration", R"([{"enemyType": "Enemy_4", "enemyLevel": 2, "frequency": 1}])"},
        {"boosterFrequency", "0.2"},
        {"listBoosterConfiguration",
         R"([{"boosterType": "RANGE_BOOSTER", "frequency": 1, "minBoostUpAmount": 2, "maxBoostUpAmount": 4}])"},
        {"obstacleFrequency", "0.15"},
        {"minObstacleAmountPerPlatform", "1"},
        {"maxObstacleAmountPerPlatform", "3"},
    };
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& field : fields)
            if (field.first == key) field.second = value, found = true;
        if (!found) fields.emplace_back(key, value);
    }
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (value.empty()) continue;
        if (text.size() > 1) text += ", ";
        text += "\"" + key + "\": " + value;
    }
    return text + "}";
}

// A level list document of the given records.
inline std::string LevelListJson(const std::vector<std::string>& records) {
    std::string text = "{\"levels\": [";
    for (size_t i = 0; i < records.size(); ++i) text += (i ? ", " : "") + records[i];
    return text + "]}";
}

}  // namespace Tindrel::fixtures
