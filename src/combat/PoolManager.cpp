#include "src/combat/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "src/combat/BulletController.h"
#include "src/combat/EnemyController.h"
#include "src/model/EnemyConfiguration.h"
#include "src/model/TowerConfigurationObject.h"
#include "src/model/Utilities.h"
#include "src/world/BoosterController.h"
#include "src/world/ItemController.h"
#include "src/world/ObstacleController.h"
#include "src/world/PlatformController.h"
#include "src/world/TowerBodyController.h"
#include "src/world/TowerController.h"
#include "src/world/WallController.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

TrackPools* LivePools() { return PoolManager::Instance(); }

// The live clone of a pool whose own transform is the given one.
template <class T>
T* FindLive(const ObjectPool<T>& pool, const engine::Transform* trans) {
    if (!trans) return nullptr;
    for (const auto& e : pool.entries())
        if (e.object->activeInHierarchy() && &e.object->transform() == trans) return e.component;
    return nullptr;
}

// A template drawn uniformly from the list; null for an empty list.
template <class T>
const engine::Template<T>* DrawTemplate(const std::vector<engine::Template<T>>& templates) {
    if (templates.empty()) return nullptr;
    return &templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
}

// The first template whose prototype has the key, so the newest look always copies the first of
// interchangeable templates.
template <class T, class Key>
const engine::Template<T>* FirstTemplateWith(const std::vector<engine::Template<T>>& templates, Key&& key) {
    for (const engine::Template<T>& t : templates)
        if (const T* prototype = t.prototype(); prototype && key(*prototype)) return &t;
    return nullptr;
}

template <class T>
T* TakeOrClone(ObjectPool<T>& pool, const engine::Template<T>* source, auto&& match) {
    if (T* free = pool.FindFree(match)) return free;
    return source ? pool.Clone(*source) : nullptr;
}

// Clones of the template until the pool holds `count` objects that `match` accepts.
template <class T>
void GrowTo(ObjectPool<T>& pool, const engine::Template<T>* source, auto&& match, int count) {
    if (!source) return;
    int have = 0;
    for (const auto& e : pool.entries()) have += match(*e.component) ? 1 : 0;
    for (; have < count; ++have)
        if (!pool.Clone(*source)) return;
}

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

}  // namespace

PoolManager::PoolManager(Authored authored)
    : bulletControllerTemplate(std::move(authored.bulletControllerTemplate)),
      towerControllerTemplate(std::move(authored.towerControllerTemplate)),
      towerBodyControllerTemplate(std::move(authored.towerBodyControllerTemplate)),
      enemyControllerTemplates(std::move(authored.enemyControllerTemplates)),
      boosterControllerTemplates(std::move(authored.boosterControllerTemplates)),
      itemControllerTemplates(std::move(authored.itemControllerTemplates)),
      leftWallControllerTemplates(std::move(authored.leftWallControllerTemplates)),
      rightWallControllerTemplates(std::move(authored.rightWallControllerTemplates)),
      platformTemplateConfigurations(std::move(authored.platformTemplateConfigurations)) {}

void PoolManager::Awake() {
    if (PoolManager* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
    WorldServices::InstallPools(&LivePools);
}

void PoolManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

BulletController* PoolManager::GetBulletController() {
    return listBulletController.Take(bulletControllerTemplate);
}

TowerController* PoolManager::GetTowerController() {
    return listTowerController.Take(towerControllerTemplate);
}

TowerBodyController* PoolManager::GetTowerBodyController() {
    return listTowerBodyController.Take(towerBodyControllerTemplate);
}

ItemController* PoolManager::GetItemController(ItemType itemType) {
    const auto sameType = [itemType](const ItemController& item) { return item.ItemType() == itemType; };
    return TakeOrClone(listItemController, FirstTemplateWith(itemControllerTemplates, sameType), sameType);
}

EnemyController* PoolManager::GetEnemyController(EnemyType enemyType) {
    const auto sameType = [enemyType](const EnemyController& enemy) {
        return enemy.EnemyType() == enemyType;
    };
    return TakeOrClone(listEnemyController, FirstTemplateWith(enemyControllerTemplates, sameType), sameType);
}

BoosterController* PoolManager::GetBoosterController(BoosterType boosterType) {
    const auto sameType = [boosterType](const BoosterController& b) {
        return b.BoosterType() == boosterType;
    };
    return TakeOrClone(listBoosterController, FirstTemplateWith(boosterControllerTemplates, sameType),
                       sameType);
}

PlatformController* PoolManager::GetPlatformController(PlatformType platformType) {
    const auto sameType = [platformType](const PlatformController& p) {
        return p.PlatformType() == platformType;
    };
    const PlatformTemplateConfiguration* configuration = FindPlatformTemplateConfiguration(platformType);
    return TakeOrClone(listPlatformController,
                       configuration ? &configuration->PlatformControllerTemplate() : nullptr, sameType);
}

WallController* PoolManager::TakeWall(const std::vector<engine::Template<WallController>>& templates,
                                      ObjectPool<WallController>& pool) {
    const engine::Template<WallController>* drawn = DrawTemplate(templates);
    if (!drawn || !drawn->prototype()) return nullptr;
    const std::string& name = drawn->prototype()->WallName();
    const auto sameName = [&name](const WallController& wall) { return wall.WallName() == name; };
    return TakeOrClone(pool, FirstTemplateWith(templates, sameName), sameName);
}

WallController* PoolManager::GetLeftWallController() {
    return TakeWall(leftWallControllerTemplates, listLeftWallController);
}

WallController* PoolManager::GetRightWallController() {
    return TakeWall(rightWallControllerTemplates, listRightWallController);
}

ObstacleController* PoolManager::GetObstacleController(PlatformType platformType) {
    const PlatformTemplateConfiguration* configuration = FindPlatformTemplateConfiguration(platformType);
    if (!configuration) return nullptr;
    const auto& templates = configuration->ObstacleControllerTemplates();
    const engine::Template<ObstacleController>* drawn = DrawTemplate(templates);
    if (!drawn || !drawn->prototype()) return nullptr;
    // Obstacles of every theme share one pool: a free one with the drawn identifier serves any theme.
    const std::string& id = drawn->prototype()->ObstacleID();
    const auto sameId = [&id](const ObstacleController& obstacle) { return obstacle.ObstacleID() == id; };
    return TakeOrClone(listObstacleController, FirstTemplateWith(templates, sameId), sameId);
}

PoolManager::Need PoolManager::PlanNeed(const LevelConfiguration& level,
                                        const std::vector<PlatformParams>& plan, int platformsAhead) {
    const int window = Window(platformsAhead);
    constexpr int kSlots = PlatformController::kSlotCount;
    const auto carries = [](float frequency, int amount) { return frequency > 0.f ? amount : 0; };
    // The first platforms of a run stay empty.
    const auto most = [&](auto&& amount) {
        return WindowMaximum(plan, window,
                             [&](const PlatformParams& p) { return p.IsFirstPlatform() ? 0 : amount(p); });
    };
    Need need;
    need.platforms = std::min(static_cast<int>(plan.size()), window);
    need.obstacles = most([&](const PlatformParams& p) {
        return std::min(kSlots, carries(p.ObstacleFrequency(), p.ObstacleAmountPerPlatform()));
    });
    need.coins = most([&](const PlatformParams& p) {
        return std::min(kSlots, carries(p.CoinItemFrequency(), p.CoinItemAmount()));
    });
    need.magnets = most([&](const PlatformParams& p) { return carries(p.MagnetItemFrequency(), 1); });
    need.shields = most([&](const PlatformParams& p) { return carries(p.ShieldItemFrequency(), 1); });
    need.towers = most([&](const PlatformParams& p) { return carries(p.TowerFrequency(), 1); });
    for (const PlatformParams& p : plan)
        if (auto record = Utilities::GetTowerConfigurationObject(p.TowerLevel()))
            need.blocksPerTower = std::max(need.blocksPerTower, record->MaxHeightAmount());
    need.enemies = most([&](const PlatformParams& p) { return carries(p.EnemyFrequency(), 1); });
    // Drops and shots in flight at once stay few; these cover a busy stretch.
    constexpr int kBoostersPerKind = 3, kBullets = 24;
    need.boosters = level.BoosterFrequency() > 0.f ? kBoostersPerKind : 0;
    need.bullets = need.towers + need.enemies > 0 ? kBullets : 0;
    return need;
}

PoolManager::Need PoolManager::RecordNeed(const LevelConfiguration& level, int platformsAhead) {
    // Integer ranges of a record leave out their maximum.
    const auto top = [](int min, int max) { return max > min ? max - 1 : min; };
    TowerLevel tallest = TowerLevel::LEVEL_1;
    int height = -1;
    for (const TowerConfiguration& t : level.ListTowerConfiguration())
        if (auto record = Utilities::GetTowerConfigurationObject(t.TowerLevel());
            record && record->MaxHeightAmount() > height) {
            height = record->MaxHeightAmount();
            tallest = t.TowerLevel();
        }
    const int count =
        std::min(Window(platformsAhead), top(level.MinPlatformAmount(), level.MaxPlatformAmount()));
    std::vector<PlatformParams> plan(static_cast<size_t>(std::max(count, 0)));
    for (PlatformParams& p : plan) {
        p.SetFirstPlatfor(false);
        p.SetChancesOf(level);
        p.SetTowerLevel(tallest);
        p.SetObstacleAmountPerPlatform(
            top(level.MinObstacleAmountPerPlatform(), level.MaxObstacleAmountPerPlatform()));
        p.SetCoinItemAmount(top(level.MinCoinItemAmount(), level.MaxCoinItemAmount()));
    }
    return PlanNeed(level, plan, platformsAhead);
}

int PoolManager::ShotsWithin(const LevelConfiguration& level, int towers, int enemies, float seconds) {
    // A run steps 60 frames a second, and nothing fires twice in a frame.
    constexpr int kFramesPerSecond = 60;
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

std::vector<std::pair<std::string_view, size_t>> PoolManager::MaxNeed(const LevelConfiguration& level,
                                                                      int platformsAhead) const {
    Need need = RecordNeed(level, platformsAhead);
    // A booster lies where its tower or tank went, which was on the track: one per shooter of the
    // window at most, and each could be of any kind.
    if (need.boosters > 0) need.boosters = std::max(need.boosters, need.towers + need.enemies);
    need.bullets = std::max(need.bullets,
                            ShotsWithin(level, need.towers, need.enemies, BulletController::kMaxFlightTime));

    // Looks and kinds that the pools would fill.
    const auto count = [](const auto& templates) {
        size_t n = 0;
        for (const auto& t : templates) n += t.prototype() ? 1 : 0;
        return n;
    };
    const PlatformTemplateConfiguration* configuration =
        FindPlatformTemplateConfiguration(level.PlatformType());
    const size_t obstacleLooks = configuration ? count(configuration->ObstacleControllerTemplates()) : 0;
    std::vector<EnemyType> enemyTypes;
    for (const EnemyConfiguration& e : level.ListEnemyConfiguration())
        if (std::find(enemyTypes.begin(), enemyTypes.end(), e.EnemyType()) == enemyTypes.end())
            enemyTypes.push_back(e.EnemyType());
    const size_t enemyKinds = enemyTypes.size();
    const size_t boosterKinds = level.ListBoosterConfiguration().size();
    const auto n = [](int v) { return static_cast<size_t>(std::max(v, 0)); };
    return {
        {"listBulletController", n(need.bullets)},
        {"listTowerBodyController", n(need.towers) * n(need.blocksPerTower)},
        {"listTowerController", n(need.towers)},
        {"listEnemyController", enemyKinds * n(need.enemies)},
        {"listBoosterController", boosterKinds * n(need.boosters)},
        {"listItemController", n(need.coins) + n(need.magnets) + n(need.shields)},
        {"listPlatformController", configuration ? n(need.platforms) : 0},
        {"listLeftWallController", count(leftWallControllerTemplates) * n(need.platforms)},
        {"listRightWallController", count(rightWallControllerTemplates) * n(need.platforms)},
        {"listObstacleController", obstacleLooks * n(need.obstacles)},
    };
}

void PoolManager::Prewarm(const LevelConfiguration& level, const std::vector<PlatformParams>& plan,
                          int platformsAhead) {
    std::vector<EnemyType> enemyTypes;
    for (const EnemyConfiguration& e : level.ListEnemyConfiguration()) {
        Utilities::GetEnemyParams(e.EnemyType(), e.EnemyLevel());
        enemyTypes.push_back(e.EnemyType());
    }
    std::vector<BoosterType> boosterTypes;
    for (const BoosterConfiguration& b : level.ListBoosterConfiguration())
        boosterTypes.push_back(b.BoosterType());
    Grow(PlanNeed(level, plan, platformsAhead), level.PlatformType(), enemyTypes, boosterTypes);
}

void PoolManager::PrewarmForSession(const std::vector<LevelConfiguration>& levels, PlatformType platformType,
                                    int platformsAhead) {
    Need most;
    std::vector<EnemyType> enemyTypes;
    std::vector<BoosterType> boosterTypes;
    const auto add = [](auto& list, auto value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    };
    for (const LevelConfiguration& level : levels) {
        const Need n = RecordNeed(level, platformsAhead);
        for (auto field :
             {&Need::platforms, &Need::obstacles, &Need::coins, &Need::magnets, &Need::shields, &Need::towers,
              &Need::blocksPerTower, &Need::enemies, &Need::boosters, &Need::bullets})
            most.*field = std::max(most.*field, n.*field);
        for (const EnemyConfiguration& e : level.ListEnemyConfiguration()) add(enemyTypes, e.EnemyType());
        if (level.BoosterFrequency() > 0.f)
            for (const BoosterConfiguration& b : level.ListBoosterConfiguration())
                add(boosterTypes, b.BoosterType());
    }
    Grow(most, platformType, enemyTypes, boosterTypes);
}

void PoolManager::Grow(const Need& need, PlatformType platformType, const std::vector<EnemyType>& enemyTypes,
                       const std::vector<BoosterType>& boosterTypes) {
    const auto samePlatform = [platformType](const PlatformController& p) {
        return p.PlatformType() == platformType;
    };
    const PlatformTemplateConfiguration* configuration = FindPlatformTemplateConfiguration(platformType);
    if (configuration) {
        GrowTo(listPlatformController, &configuration->PlatformControllerTemplate(), samePlatform,
               need.platforms);
        for (const auto& look : configuration->ObstacleControllerTemplates()) {
            const ObstacleController* prototype = look.prototype();
            if (!prototype) continue;
            const std::string& id = prototype->ObstacleID();
            GrowTo(
                listObstacleController, &look,
                [&id](const ObstacleController& o) { return o.ObstacleID() == id; }, need.obstacles);
        }
    }
    const auto growWalls = [&need](const std::vector<engine::Template<WallController>>& looks,
                                   ObjectPool<WallController>& pool) {
        for (const auto& look : looks) {
            const WallController* prototype = look.prototype();
            if (!prototype) continue;
            const std::string& name = prototype->WallName();
            GrowTo(
                pool, &look, [&name](const WallController& w) { return w.WallName() == name; },
                need.platforms);
        }
    };
    growWalls(leftWallControllerTemplates, listLeftWallController);
    growWalls(rightWallControllerTemplates, listRightWallController);
    for (const auto& [type, count] :
         {std::pair{ItemType::COIN, need.coins}, std::pair{ItemType::MAGNET, need.magnets},
          std::pair{ItemType::SHIELD, need.shields}}) {
        const auto sameType = [type = type](const ItemController& item) { return item.ItemType() == type; };
        GrowTo(listItemController, FirstTemplateWith(itemControllerTemplates, sameType), sameType, count);
    }

    const auto all = [](const auto&) { return true; };
    GrowTo(listTowerController, &towerControllerTemplate, all, need.towers);
    GrowTo(listTowerBodyController, &towerBodyControllerTemplate, all, need.towers * need.blocksPerTower);
    for (const auto& e : listTowerController.entries()) e.component->ReserveBlocks(need.blocksPerTower);

    for (const EnemyType type : enemyTypes) {
        const auto sameType = [type](const EnemyController& c) { return c.EnemyType() == type; };
        GrowTo(listEnemyController, FirstTemplateWith(enemyControllerTemplates, sameType), sameType,
               need.enemies);
    }
    for (const BoosterType type : boosterTypes) {
        const auto sameType = [type](const BoosterController& c) { return c.BoosterType() == type; };
        GrowTo(listBoosterController, FirstTemplateWith(boosterControllerTemplates, sameType), sameType,
               need.boosters);
    }
    GrowTo(listBulletController, &bulletControllerTemplate, all, need.bullets);
}

TowerController* PoolManager::FindTowerController(const engine::Transform* towerTrans) const {
    return FindLive(listTowerController, towerTrans);
}

EnemyController* PoolManager::FindEnemyController(const engine::Transform* enemyTrans) const {
    return FindLive(listEnemyController, enemyTrans);
}

void PoolManager::SpawnEnemy(const EnemyConfiguration& configuration, const engine::Vector3& position,
                             const engine::Vector3& forward, float speed, float boosterFreq) {
    EnemyController* enemy = GetEnemyController(configuration.EnemyType());
    if (!enemy) return;
    enemy->transform().SetForward(forward);
    enemy->transform().SetPosition(position);
    enemy->sceneObject().SetActive(true);
    enemy->OnSetup(configuration.EnemyLevel(), speed, boosterFreq);
}

void PoolManager::FireEnemyBullet(const engine::Transform& muzzle, float spread, float damage) {
    BulletController::Fire(muzzle, spread, BulletType::ENEMY_BULLET, damage);
}

engine::Vector3 PoolManager::PlatformSize() const {
    if (platformTemplateConfigurations.empty()) return engine::Vector3(0.f);
    const PlatformController* prototype =
        platformTemplateConfigurations.front().PlatformControllerTemplate().prototype();
    if (!prototype || !prototype->MeshRenderer()) return engine::Vector3(0.f);
    return prototype->MeshRenderer()->bounds().size();
}

const PlatformTemplateConfiguration* PoolManager::FindPlatformTemplateConfiguration(
    PlatformType platformType) const {
    for (const PlatformTemplateConfiguration& configuration : platformTemplateConfigurations)
        if (configuration.PlatformType() == platformType) return &configuration;
    return nullptr;
}

std::vector<std::pair<std::string_view, size_t>> PoolManager::PoolSizes() const {
    return {
        {"listBulletController", listBulletController.size()},
        {"listTowerBodyController", listTowerBodyController.size()},
        {"listTowerController", listTowerController.size()},
        {"listEnemyController", listEnemyController.size()},
        {"listBoosterController", listBoosterController.size()},
        {"listItemController", listItemController.size()},
        {"listPlatformController", listPlatformController.size()},
        {"listLeftWallController", listLeftWallController.size()},
        {"listRightWallController", listRightWallController.size()},
        {"listObstacleController", listObstacleController.size()},
    };
}

}  // namespace Tindrel
