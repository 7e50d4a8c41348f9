#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "src/model/BoosterType.h"
#include "src/model/EnemyType.h"
#include "src/model/LevelConfiguration.h"
#include "src/model/PlatformParams.h"
#include "src/model/PlatformType.h"

namespace Tindrel {

// What a run can hold at once, worked out from the level records before it starts, so the object
// pools and the effects grow up front and steady play clones nothing. The bounds the records do not
// hold come in as numbers from the layers that own them; the pools and effects only take counts.
class RunBudget {
public:
    struct Rules {
        // Platforms laid ahead of the tank at once.
        int platformsAhead = 0;
        // Slots of one platform: none carries more obstacles or coins.
        int slotsPerPlatform = 0;
        // The longest a shot stays in the air, in seconds.
        float bulletFlightTime = 0.f;
        // The whole life of one particle effect, in seconds.
        float effectLifetime = 0.f;
    };

    // The track's objects alive at once: the platforms (and walls of each look), obstacles of each
    // look, coins, magnets, shields, towers with their blocks, tanks of each enemy kind, boosters of
    // each kind and bullets. Looks and kinds are drawn at random, so each one gets the whole bound.
    struct Track {
        int platforms = 0;
        int obstacles = 0;
        int coins = 0;
        int magnets = 0;
        int shields = 0;
        int towers = 0;
        int blocksPerTower = 0;
        int enemies = 0;
        int boosters = 0;
        int bullets = 0;
    };

    // What the pools grow to: the track's bound, the theme of its pieces, and the enemy and booster
    // kinds that get it.
    struct Stock {
        Track track;
        PlatformType theme = PlatformType::FOREST;
        std::vector<EnemyType> enemyKinds;
        std::vector<BoosterType> boosterKinds;
    };

    // The looks the pools' templates give a theme; a theme without a platform template lays none.
    struct Looks {
        bool platforms = false;
        size_t obstacles = 0;
        size_t leftWalls = 0;
        size_t rightWalls = 0;
    };

    // The clones of each effect kind made at a run's start (booster effects per booster kind).
    struct Effects {
        size_t collectCoin = 0;
        size_t collectMagnet = 0;
        size_t collectShield = 0;
        size_t bulletExplode = 0;
        size_t enemyExplode = 0;
        size_t towerBodyExplode = 0;
        size_t playerExplode = 0;
        size_t obstacleForce = 0;
        size_t boosterPerKind = 0;
    };

    // Counts by the field name of the pool they bound, as the run report names the pools.
    using Named = std::vector<std::pair<std::string_view, size_t>>;

    explicit RunBudget(const Rules& rules) : rules_(rules) {}

    const Rules& rules() const { return rules_; }

    // Plan entries whose objects can be alive at once: the platforms laid ahead, the one being passed
    // (it lays the next before it goes) and a spare for what outlives its platform a little: the far
    // row of slots, falling tower blocks and coins flying to the magnet.
    static int Window(int platformsAhead);
    // Shots the player (at most one a frame), a level's towers and its tanks can have in the air
    // within `seconds`.
    static int ShotsWithin(const LevelConfiguration& level, int towers, int enemies, float seconds);
    // Field by field, the larger of two bounds.
    static Track Most(const Track& a, const Track& b);

    // The most any window of the plan's entries asks for.
    Track PlanTrack(const LevelConfiguration& level, const std::vector<PlatformParams>& plan) const;
    // The busiest plan the record can roll: every platform of the window with the most of every kind
    // and the tallest tower.
    Track RecordTrack(const LevelConfiguration& level) const;

    // What the pools grow to for this run's plan, with the level's enemy kinds and boosters. Reads the
    // level's tower and enemy records now, so no record file is read mid-run.
    Stock ForRun(const LevelConfiguration& level, const std::vector<PlatformParams>& plan) const;
    // What the pools grow to at a session's first run, with the track pieces of `theme`: the busiest
    // record's bound with every enemy and booster kind of any record, so later runs reuse that memory.
    Stock ForSession(const std::vector<LevelConfiguration>& levels, PlatformType theme) const;
    // The effects made at a run's start, with the pools grown to `grown`: a pick-up for every coin
    // laid, an explosion for every bullet in the pool, a few of the rest.
    static Effects EffectsAtStart(const Track& grown);

    // The ceiling of every pool of the pool manager: no run of the level holds more at once. It is
    // RecordTrack with boosters (one per destroyed tower or tank) and bullets (from the fire rates and
    // the longest flight) raised to what play can ask of them in a burst.
    Named PoolCeilings(const LevelConfiguration& level, const Looks& looks) const;
    // The ceiling of every particle pool, with platforms `platformLength` long: what a run's start
    // makes, or what can set an effect off within its life if that is more (a pick-up per coin or
    // item, a blast per bullet, per tower or tank, per block and per obstacle the shield knocks away).
    Named EffectCeilings(const LevelConfiguration& level, float platformLength) const;

private:
    Rules rules_;
};

}  // namespace Tindrel
