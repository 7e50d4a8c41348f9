#pragma once

#include "src/services/ServiceLinks.h"

namespace Tindrel {

class CharacterContainer;
class CombatHud;
class EffectManager;
class PlayerController;
class PoolManager;

// What the fight (the tank, the enemies, their bullets and the pilot) asks of the rest of the game,
// each a no-op (or "no", 0 or null) while that part is missing, so a tank in a bare test scene still
// works. The run manager installs what it answers with when it wakes: plain function pointers, so
// asking allocates nothing.
class CombatServices {
public:
    CombatServices() = delete;

    // One of the sound manager's clips: PlaySound(&SoundManager::ShootBullet).
    using SoundClip = ServiceLinks::ClipOf;
    static void PlaySound(SoundClip clip);
    static EffectManager* Effects();
    // The picture a later share uses: this frame, once drawn.
    static void CreateScreenshot();
    // The roster the tank takes its character from.
    static const CharacterContainer* Roster();
    // The run's HUD; null while no screen shows it.
    static CombatHud* Hud();

    // The live tank and the run's pools, looked up here only; null while there are none.
    static PlayerController* Tank();
    static PoolManager* Pools();
    // The camera shakes once, or follows the tank again; nothing happens without a camera.
    static void ShakeCamera();
    static void FollowTankWithCamera();

    // The run: whether there is one, its bullet speed, platform length and level, whether the tank
    // was revived; and what the tank tells it (the finish is reached, the tank died).
    static bool HasRun();
    static int BulletMovementSpeed();
    static float PlatformZSize();
    static int CurrentLevel();
    static bool IsRevived();
    static void CompletedLevel();
    static void HandlePlayerDied();

    // What the run manager answers with; whether there is a run, its level and its revive come from
    // the run the services see (ServiceLinks).
    struct Run {
        int (*bulletMovementSpeed)() = nullptr;
        float (*platformZSize)() = nullptr;
        void (*completedLevel)() = nullptr;
        void (*handlePlayerDied)() = nullptr;
        CombatHud* (*hud)() = nullptr;
    };
    static void InstallRun(const Run& run);
};

}  // namespace Tindrel
