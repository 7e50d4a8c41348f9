#pragma once

#include "src/services/ServiceLinks.h"

namespace Tindrel {

class BoosterConfiguration;
class EffectManager;
class EnemyConfiguration;
class TrackPools;
class TrackTank;

// What the track's objects ask of the rest of the game, each a no-op (or "no", or null) while that
// part is missing, so a platform or a tower in a bare test scene still works. The parts above the
// world install what they answer with: the tank, the pools and the run manager, each when it wakes.
// Installed once, plain function pointers: asking allocates nothing.
class WorldServices {
public:
    WorldServices() = delete;

    // One of the sound manager's clips: PlaySound(&SoundManager::ShootBullet).
    using SoundClip = ServiceLinks::ClipOf;
    static void PlaySound(SoundClip clip);
    static void AddCollectedCoins(int amount);
    static EffectManager* Effects();

    // The live tank and the run's pools; null while there are none.
    static TrackTank* Tank();
    static TrackPools* Pools();

    // The run: whether it is being played, laying the platform after the last, and weighted draws
    // from the level's enemy and booster lists (null without a run or for an empty list).
    static bool IsRunPlaying();
    static void CreateNextPlatform();
    static const EnemyConfiguration* DrawEnemyConfiguration();
    static const BoosterConfiguration* DrawBoosterConfiguration();

    // What the run manager answers with; whether the run is being played comes from the run the
    // services see (ServiceLinks).
    struct Run {
        void (*createNextPlatform)() = nullptr;
        const EnemyConfiguration* (*drawEnemyConfiguration)() = nullptr;
        const BoosterConfiguration* (*drawBoosterConfiguration)() = nullptr;
    };
    static void InstallRun(const Run& run);
    static void InstallTank(TrackTank* (*tank)());
    static void InstallPools(TrackPools* (*pools)());
};

}  // namespace Tindrel
