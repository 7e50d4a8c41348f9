#include "src/model/LevelConfiguration.h"

#include <string_view>

namespace Tindrel {

namespace {

// A draw from an empty weighted list has nothing to give, so a list must have entries wherever
// its frequency lets the run draw from it.
template <class T>
void RequireEntries(const engine::RecordReader& reader, std::string_view listField,
                    const std::vector<T>& list, std::string_view frequencyField, float frequency) {
    if (frequency > 0.f && list.empty())
        reader.Fail(listField, "is empty although " + std::string(frequencyField) + " is above 0");
}

}  // namespace

void LevelConfiguration::Read(engine::RecordReader& reader) {
    reader.ReadRange("minLevel", minLevel, "maxLevel", maxLevel);
    reader.Read("backgroundMusicClip", backgroundMusicClip);
    reader.ReadRange("minPlayerMovementSpeed", minPlayerMovementSpeed, "maxPlayerMovementSpeed",
                     maxPlayerMovementSpeed);
    reader.ReadRange("minPlayerSteeringSpeed", minPlayerSteeringSpeed, "maxPlayerSteeringSpeed",
                     maxPlayerSteeringSpeed);
    reader.ReadBetween("coinItemFrequency", coinItemFrequency, 0.f, 1.f);
    reader.ReadRange("minCoinItemAmount", minCoinItemAmount, "maxCoinItemAmount", maxCoinItemAmount);
    reader.ReadBetween("magnetItemFrequency", magnetItemFrequency, 0.f, 1.f);
    reader.ReadBetween("shieldItemFrequency", shieldItemFrequency, 0.f, 1.f);
    reader.Read("platformType", platformType);
    reader.ReadRange("minPlatformAmount", minPlatformAmount, "maxPlatformAmount", maxPlatformAmount);
    reader.ReadBetween("towerFrequency", towerFrequency, 0.f, 1.f);
    reader.Read("listTowerConfiguration", listTowerConfiguration);
    reader.ReadBetween("enemyFrequency", enemyFrequency, 0.f, 1.f);
    reader.ReadRange("minEnemyMovementSpeed", minEnemyMovementSpeed, "maxEnemyMovementSpeed",
                     maxEnemyMovementSpeed);
    reader.Read("listEnemyConfiguration", listEnemyConfiguration);
    reader.ReadBetween("boosterFrequency", boosterFrequency, 0.f, 1.f);
    reader.Read("listBoosterConfiguration", listBoosterConfiguration);
    reader.ReadBetween("obstacleFrequency", obstacleFrequency, 0.f, 1.f);
    reader.ReadRange("minObstacleAmountPerPlatform", minObstacleAmountPerPlatform,
                     "maxObstacleAmountPerPlatform", maxObstacleAmountPerPlatform);

    RequireEntries(reader, "listTowerConfiguration", listTowerConfiguration, "towerFrequency",
                   towerFrequency);
    RequireEntries(reader, "listEnemyConfiguration", listEnemyConfiguration, "enemyFrequency",
                   enemyFrequency);
    RequireEntries(reader, "listBoosterConfiguration", listBoosterConfiguration, "boosterFrequency",
                   boosterFrequency);
}

}  // namespace Tindrel
