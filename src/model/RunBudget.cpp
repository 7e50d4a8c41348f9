#include "src/model/RunBudget.h"

#include <algorithm>
#include <cmath>

#include "src/model/TowerConfigurationObject.h"
#include "src/model/Utilities.h"

namespace Tindrel {

namespace {

// Drops and shots in flight at once stay few; these cover a busy stretch.
constexpr int kBoostersPerKind = 3, kBullets = 24;
// Effects made at a run's start: enough for the bursts a busy stretch of track sets off within an
// effect's life, a few of each kind.
constexpr size_t kPerKind = 6, kBoosterEffectsPerKind = 2, kPickUps = 2, kPlayerExplosions = 1;
// A run has one revive, so the tank explodes twice at most.
constexpr size_t kDeaths = 2;
// A run steps 60 frames a second, and nothing fires twice in a frame.
constexpr int kFramesPerSecond = 60;

// Integer ranges of a record leave out their maximum.
int Top(int min, int max) { return max > min ? max - 1 : min; }

size_t Count(int v) { return static_cast<size_t>(std::max(v, 0)); }

// The most that any `window` consecutive plan entries can ask for, by a per-entry amount.
int WindowMaximum(const std::vector<PlatformParams>& plan, int window, auto&& amount) {
    int best = 0, sum = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        sum += amount(plan[i]);
        if (i >= static_cast<size_t>(window)) sum -= amount(plan[i - static_cast<size_t>(window)]);
        best = std::max(best, sum);
    }
    return best;
}

template <class T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

int RunBudget::Window(int platformsAhead) { return std::max(0, platformsAhead) + 2; }

int RunBudget::ShotsWithin(const LevelConfiguration& level, int towers, int enemies, float seconds) {
    // Shots at least a period apart within `seconds`.
    const auto shots = [seconds](int perMinute) {
        return perMinute > 0 ? static_cast<int>(seconds * static_cast<float>(perMinute) / 60.f) + 1 : 0;
    };
    int towerRate = 0, enemyRate = 0;
    for (const TowerConfiguration& t : level.ListTowerConfiguration())
        if (auto record = Utilities::GetTowerConfigurationObject(t.TowerLevel()))
            towerRate = std::max(towerRate, record->BulletAmountPerMinute());
    for (const EnemyConfiguration& e : level.ListEnemyConfiguration())
        enemyRate = std::max(
            enemyRate, Utilities::GetEnemyParams(e.EnemyType(), e.EnemyLevel()).BulletAmountPerMinute());
    return shots(60 * kFramesPerSecond) + towers * shots(towerRate) + enemies * shots(enemyRate);
}

RunBudget::Track RunBudget::Most(const Track& a, const Track& b) {
    Track most = a;
    for (auto field :
         {&Track::platforms, &Track::obstacles, &Track::coins, &Track::magnets, &Track::shields,
          &Track::towers, &Track::blocksPerTower, &Track::enemies, &Track::boosters, &Track::bullets})
        most.*field = std::max(a.*field, b.*field);
    return most;
}

RunBudget::Track RunBudget::PlanTrack(const LevelConfiguration& level,
                                      const std::vector<PlatformParams>& plan) const {
    const int window = Window(rules_.platformsAhead);
    const int slots = rules_.slotsPerPlatform;
    const auto carries = [](float frequency, int amount) { return frequency > 0.f ? amount : 0; };
    // The first platforms of a run stay empty.
    const auto most = [&](auto&& amount) {
        return WindowMaximum(plan, window,
                             [&](const PlatformParams& p) { return p.IsFirstPlatform() ? 0 : amount(p); });
    };
    Track need;
    need.platforms = std::min(static_cast<int>(plan.size()), window);
    need.obstacles = most([&](const PlatformParams& p) {
        return std::min(slots, carries(p.ObstacleFrequency(), p.ObstacleAmountPerPlatform()));
    });
    need.coins = most([&](const PlatformParams& p) {
        return std::min(slots, carries(p.CoinItemFrequency(), p.CoinItemAmount()));
    });
    need.magnets = most([&](const PlatformParams& p) { return carries(p.MagnetItemFrequency(), 1); });
    need.shields = most([&](const PlatformParams& p) { return carries(p.ShieldItemFrequency(), 1); });
    need.towers = most([&](const PlatformParams& p) { return carries(p.TowerFrequency(), 1); });
    for (const PlatformParams& p : plan)
        if (auto record = Utilities::GetTowerConfigurationObject(p.TowerLevel()))
            need.blocksPerTower = std::max(need.blocksPerTower, record->MaxHeightAmount());
    need.enemies = most([&](const PlatformParams& p) { return carries(p.EnemyFrequency(), 1); });
    need.boosters = level.BoosterFrequency() > 0.f ? kBoostersPerKind : 0;
    need.bullets = need.towers + need.enemies > 0 ? kBullets : 0;
    return need;
}

RunBudget::Track RunBudget::RecordTrack(const LevelConfiguration& level) const {
    TowerLevel tallest = TowerLevel::LEVEL_1;
    int height = -1;
    for (const TowerConfiguration& t : level.ListTowerConfiguration())
        if (auto record = Utilities::GetTowerConfigurationObject(t.TowerLevel());
            record && record->MaxHeightAmount() > height) {
            height = record->MaxHeightAmount();
            tallest = t.TowerLevel();
        }
    const int count =
        std::min(Window(rules_.platformsAhead), Top(level.MinPlatformAmount(), level.MaxPlatformAmount()));
    std::vector<PlatformParams> plan(static_cast<size_t>(std::max(count, 0)));
    for (PlatformParams& p : plan) {
        p.SetFirstPlatfor(false);
        p.SetChancesOf(level);
        p.SetTowerLevel(tallest);
        p.SetObstacleAmountPerPlatform(
            Top(level.MinObstacleAmountPerPlatform(), level.MaxObstacleAmountPerPlatform()));
        p.SetCoinItemAmount(Top(level.MinCoinItemAmount(), level.MaxCoinItemAmount()));
    }
    return PlanTrack(level, plan);
}

RunBudget::Stock RunBudget::ForRun(const LevelConfiguration& level,
                                   const std::vector<PlatformParams>& plan) const {
    Stock stock;
    stock.theme = level.PlatformType();
    for (const EnemyConfiguration& e : level.ListEnemyConfiguration()) {
        Utilities::GetEnemyParams(e.EnemyType(), e.EnemyLevel());
        stock.enemyKinds.push_back(e.EnemyType());
    }
    for (const BoosterConfiguration& b : level.ListBoosterConfiguration())
        stock.boosterKinds.push_back(b.BoosterType());
    stock.track = PlanTrack(level, plan);
    return stock;
}

RunBudget::Stock RunBudget::ForSession(const std::vector<LevelConfiguration>& levels,
                                       PlatformType theme) const {
    Stock stock;
    stock.theme = theme;
    for (const LevelConfiguration& level : levels) {
        stock.track = Most(stock.track, RecordTrack(level));
        for (const EnemyConfiguration& e : level.ListEnemyConfiguration())
            AddOnce(stock.enemyKinds, e.EnemyType());
        if (level.BoosterFrequency() > 0.f)
            for (const BoosterConfiguration& b : level.ListBoosterConfiguration())
                AddOnce(stock.boosterKinds, b.BoosterType());
    }
    return stock;
}

RunBudget::Effects RunBudget::EffectsAtStart(const Track& grown) {
    Effects effects;
    effects.collectCoin = std::max(kPerKind, Count(grown.coins));
    effects.collectMagnet = kPickUps;
    effects.collectShield = kPickUps;
    effects.bulletExplode = std::max(kPerKind * 2, Count(grown.bullets));
    effects.enemyExplode = kPerKind;
    effects.towerBodyExplode = kPerKind * 2;
    effects.playerExplode = kPlayerExplosions;
    effects.obstacleForce = kPerKind;
    effects.boosterPerKind = kBoosterEffectsPerKind;
    return effects;
}

RunBudget::Named RunBudget::PoolCeilings(const LevelConfiguration& level, const Looks& looks) const {
    Track need = RecordTrack(level);
    // A booster lies where its tower or tank went, which was on the track: one per shooter of the
    // window at most, and each could be of any kind.
    if (need.boosters > 0) need.boosters = std::max(need.boosters, need.towers + need.enemies);
    need.bullets =
        std::max(need.bullets, ShotsWithin(level, need.towers, need.enemies, rules_.bulletFlightTime));
    std::vector<EnemyType> enemyKinds;
    for (const EnemyConfiguration& e : level.ListEnemyConfiguration()) AddOnce(enemyKinds, e.EnemyType());
    const size_t boosterKinds = level.ListBoosterConfiguration().size();
    return {
        {"listBulletController", Count(need.bullets)},
        {"listTowerBodyController", Count(need.towers) * Count(need.blocksPerTower)},
        {"listTowerController", Count(need.towers)},
        {"listEnemyController", enemyKinds.size() * Count(need.enemies)},
        {"listBoosterController", boosterKinds * Count(need.boosters)},
        {"listItemController", Count(need.coins) + Count(need.magnets) + Count(need.shields)},
        {"listPlatformController", looks.platforms ? Count(need.platforms) : 0},
        {"listLeftWallController", looks.leftWalls * Count(need.platforms)},
        {"listRightWallController", looks.rightWalls * Count(need.platforms)},
        {"listObstacleController", looks.obstacles * Count(need.obstacles)},
    };
}

RunBudget::Named RunBudget::EffectCeilings(const LevelConfiguration& level, float platformLength) const {
    const Track track = RecordTrack(level);
    // The platforms whose objects an effect's life can reach: the window, and those the tank lays
    // while it plays, at its top speed.
    const float reach =
        static_cast<float>(Top(level.MinPlayerMovementSpeed(), level.MaxPlayerMovementSpeed())) *
        rules_.effectLifetime;
    const size_t platforms = Count(track.platforms) +
                             (platformLength > 0.f ? static_cast<size_t>(std::ceil(reach / platformLength))
                                                   : Count(track.platforms));
    // Per platform of the window, as the track's own bound counts them.
    const auto per = [&track](int total) {
        return track.platforms > 0 ? (Count(total) + Count(track.platforms) - 1) / Count(track.platforms) : 0;
    };
    // A blast for every shot that can land within an effect's life: those in the air, and those fired.
    const size_t shots = Count(
        ShotsWithin(level, track.towers, track.enemies, rules_.bulletFlightTime + rules_.effectLifetime));
    const size_t bulletPool =
        std::max(Count(track.bullets),
                 Count(ShotsWithin(level, track.towers, track.enemies, rules_.bulletFlightTime)));
    const Effects start = EffectsAtStart(Track{});
    return {
        {"listCollectCoinItemEffect",
         std::max({start.collectCoin, Count(track.coins), platforms * per(track.coins)})},
        {"listCollectMagnetItemEffect", std::max(start.collectMagnet, platforms * per(track.magnets))},
        {"listCollectShieldItemEffect", std::max(start.collectShield, platforms * per(track.shields))},
        {"listBulletExplodeEffect", std::max({start.bulletExplode, bulletPool, shots})},
        {"listEnemyExplodeEffect",
         std::max(start.enemyExplode, platforms * (per(track.towers) + per(track.enemies)))},
        {"listTowerBodyExplodeEffect",
         std::max(start.towerBodyExplode, platforms * per(track.towers) * Count(track.blocksPerTower))},
        {"listPlayerExplodeEffect", std::max(start.playerExplode, kDeaths)},
        {"listObstacleForceEffect", std::max(start.obstacleForce, platforms * per(track.obstacles))},
    };
}

}  // namespace Tindrel
