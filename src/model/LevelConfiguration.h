#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/model/BoosterConfiguration.h"
#include "src/model/EnemyConfiguration.h"
#include "src/model/PlatformType.h"
#include "src/model/TowerConfiguration.h"

namespace Tindrel {

// The tuning of a range of levels: the run manager picks the record whose range holds the saved
// level and rolls the plan of the run from it. Integer ranges are drawn with the maximum excluded,
// real ranges with both ends included; top-level frequencies are chances from 0 to 1.
class LevelConfiguration {
public:
    int MinLevel() const { return minLevel; }
    int MaxLevel() const { return maxLevel; }
    // The range is half-open: MinLevel() <= level < MaxLevel().
    bool ContainsLevel(int level) const { return minLevel <= level && level < maxLevel; }

    // Asset name of the run's music ("Music/FOREST"); the sound manager resolves it to a clip.
    // Empty means no music.
    const std::string& BackgroundMusicClip() const { return backgroundMusicClip; }

    int MinPlayerMovementSpeed() const { return minPlayerMovementSpeed; }
    int MaxPlayerMovementSpeed() const { return maxPlayerMovementSpeed; }
    int MinPlayerSteeringSpeed() const { return minPlayerSteeringSpeed; }
    int MaxPlayerSteeringSpeed() const { return maxPlayerSteeringSpeed; }

    float CoinItemFrequency() const { return coinItemFrequency; }
    int MinCoinItemAmount() const { return minCoinItemAmount; }
    int MaxCoinItemAmount() const { return maxCoinItemAmount; }
    float MagnetItemFrequency() const { return magnetItemFrequency; }
    float ShieldItemFrequency() const { return shieldItemFrequency; }

    Tindrel::PlatformType PlatformType() const { return platformType; }
    int MinPlatformAmount() const { return minPlatformAmount; }
    int MaxPlatformAmount() const { return maxPlatformAmount; }

    float TowerFrequency() const { return towerFrequency; }
    const std::vector<TowerConfiguration>& ListTowerConfiguration() const { return listTowerConfiguration; }

    float EnemyFrequency() const { return enemyFrequency; }
    float MinEnemyMovementSpeed() const { return minEnemyMovementSpeed; }
    float MaxEnemyMovementSpeed() const { return maxEnemyMovementSpeed; }
    const std::vector<EnemyConfiguration>& ListEnemyConfiguration() const { return listEnemyConfiguration; }

    // Chance that a destroyed enemy tank or tower drops a booster.
    float BoosterFrequency() const { return boosterFrequency; }
    const std::vector<BoosterConfiguration>& ListBoosterConfiguration() const {
        return listBoosterConfiguration;
    }

    float ObstacleFrequency() const { return obstacleFrequency; }
    int MinObstacleAmountPerPlatform() const { return minObstacleAmountPerPlatform; }
    int MaxObstacleAmountPerPlatform() const { return maxObstacleAmountPerPlatform; }

    // Every field is required, so a forgotten one is an error rather than a quiet default. Also
    // checks what the run relies on: frequencies in 0..1, ordered ranges, and a non-empty list
    // wherever its frequency can pick from it.
    void Read(engine::RecordReader& reader);

private:
    int minLevel = 1;
    int maxLevel = 1;
    std::string backgroundMusicClip;
    int minPlayerMovementSpeed = 3;
    int maxPlayerMovementSpeed = 5;
    int minPlayerSteeringSpeed = 2;
    int maxPlayerSteeringSpeed = 4;
    float coinItemFrequency = 0.2f;
    int minCoinItemAmount = 1;
    int maxCoinItemAmount = 5;
    float magnetItemFrequency = 0.05f;
    float shieldItemFrequency = 0.01f;
    Tindrel::PlatformType platformType = Tindrel::PlatformType::FOREST;
    int minPlatformAmount = 10;
    int maxPlatformAmount = 20;
    float towerFrequency = 0.1f;
    std::vector<TowerConfiguration> listTowerConfiguration;
    float enemyFrequency = 0.1f;
    float minEnemyMovementSpeed = 1.0f;
    float maxEnemyMovementSpeed = 2.0f;
    std::vector<EnemyConfiguration> listEnemyConfiguration;
    float boosterFrequency = 0.1f;
    std::vector<BoosterConfiguration> listBoosterConfiguration;
    float obstacleFrequency = 0.1f;
    int minObstacleAmountPerPlatform = 1;
    int maxObstacleAmountPerPlatform = 3;
};

}  // namespace Tindrel
