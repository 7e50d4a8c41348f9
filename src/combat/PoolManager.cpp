#include "src/combat/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "src/combat/BulletController.h"
#include "src/combat/CombatServices.h"
#include "src/combat/EnemyController.h"
#include "src/model/EnemyConfiguration.h"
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

TrackPools* LivePools() { return CombatServices::Pools(); }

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
    if (!ENGINE_ASSERT(source, "a template for every kind the pool is asked for")) return nullptr;
    return pool.Clone(*source);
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

}  // namespace

PoolManager::PoolManager(Authored authored) : authored_(std::move(authored)) {}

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
    return listBulletController.Take(authored_.bulletControllerTemplate);
}

TowerController* PoolManager::GetTowerController() {
    return listTowerController.Take(authored_.towerControllerTemplate);
}

TowerBodyController* PoolManager::GetTowerBodyController() {
    return listTowerBodyController.Take(authored_.towerBodyControllerTemplate);
}

ItemController* PoolManager::GetItemController(ItemType itemType) {
    const auto sameType = [itemType](const ItemController& item) { return item.ItemType() == itemType; };
    return TakeOrClone(listItemController, FirstTemplateWith(authored_.itemControllerTemplates, sameType),
                       sameType);
}

EnemyController* PoolManager::GetEnemyController(EnemyType enemyType) {
    const auto sameType = [enemyType](const EnemyController& enemy) {
        return enemy.EnemyType() == enemyType;
    };
    return TakeOrClone(listEnemyController, FirstTemplateWith(authored_.enemyControllerTemplates, sameType),
                       sameType);
}

BoosterController* PoolManager::GetBoosterController(BoosterType boosterType) {
    const auto sameType = [boosterType](const BoosterController& b) {
        return b.BoosterType() == boosterType;
    };
    return TakeOrClone(listBoosterController,
                       FirstTemplateWith(authored_.boosterControllerTemplates, sameType), sameType);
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
    return TakeWall(authored_.leftWallControllerTemplates, listLeftWallController);
}

WallController* PoolManager::GetRightWallController() {
    return TakeWall(authored_.rightWallControllerTemplates, listRightWallController);
}

ObstacleController* PoolManager::GetObstacleController(PlatformType platformType) {
    const PlatformTemplateConfiguration* configuration = FindPlatformTemplateConfiguration(platformType);
    if (!ENGINE_ASSERT(configuration, "a platform template for every theme a level lays")) return nullptr;
    const auto& templates = configuration->ObstacleControllerTemplates();
    const engine::Template<ObstacleController>* drawn = DrawTemplate(templates);
    if (!drawn || !drawn->prototype()) return nullptr;
    // Obstacles of every theme share one pool: a free one with the drawn identifier serves any theme.
    const std::string& id = drawn->prototype()->ObstacleID();
    const auto sameId = [&id](const ObstacleController& obstacle) { return obstacle.ObstacleID() == id; };
    return TakeOrClone(listObstacleController, FirstTemplateWith(templates, sameId), sameId);
}

void PoolManager::Grow(const RunBudget::Stock& stock) {
    const RunBudget::Track& need = stock.track;
    const PlatformType platformType = stock.theme;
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
    growWalls(authored_.leftWallControllerTemplates, listLeftWallController);
    growWalls(authored_.rightWallControllerTemplates, listRightWallController);
    for (const auto& [type, count] :
         {std::pair{ItemType::COIN, need.coins}, std::pair{ItemType::MAGNET, need.magnets},
          std::pair{ItemType::SHIELD, need.shields}}) {
        const auto sameType = [type = type](const ItemController& item) { return item.ItemType() == type; };
        GrowTo(listItemController, FirstTemplateWith(authored_.itemControllerTemplates, sameType), sameType,
               count);
    }

    const auto all = [](const auto&) { return true; };
    GrowTo(listTowerController, &authored_.towerControllerTemplate, all, need.towers);
    GrowTo(listTowerBodyController, &authored_.towerBodyControllerTemplate, all,
           need.towers * need.blocksPerTower);
    for (const auto& e : listTowerController.entries()) e.component->ReserveBlocks(need.blocksPerTower);

    for (const EnemyType type : stock.enemyKinds) {
        const auto sameType = [type](const EnemyController& c) { return c.EnemyType() == type; };
        GrowTo(listEnemyController, FirstTemplateWith(authored_.enemyControllerTemplates, sameType), sameType,
               need.enemies);
    }
    for (const BoosterType type : stock.boosterKinds) {
        const auto sameType = [type](const BoosterController& c) { return c.BoosterType() == type; };
        GrowTo(listBoosterController, FirstTemplateWith(authored_.boosterControllerTemplates, sameType),
               sameType, need.boosters);
    }
    GrowTo(listBulletController, &authored_.bulletControllerTemplate, all, need.bullets);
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
    if (authored_.platformTemplateConfigurations.empty()) return engine::Vector3(0.f);
    const PlatformController* prototype =
        authored_.platformTemplateConfigurations.front().PlatformControllerTemplate().prototype();
    if (!prototype || !ENGINE_ASSERT(prototype->MeshRenderer(), "a platform with a mesh renderer"))
        return engine::Vector3(0.f);
    return prototype->MeshRenderer()->bounds().size();
}

RunBudget::Looks PoolManager::Looks(PlatformType platformType) const {
    const auto count = [](const auto& templates) {
        size_t n = 0;
        for (const auto& t : templates) n += t.prototype() ? 1 : 0;
        return n;
    };
    const PlatformTemplateConfiguration* configuration = FindPlatformTemplateConfiguration(platformType);
    RunBudget::Looks looks;
    looks.platforms = configuration != nullptr;
    looks.obstacles = configuration ? count(configuration->ObstacleControllerTemplates()) : 0;
    looks.leftWalls = count(authored_.leftWallControllerTemplates);
    looks.rightWalls = count(authored_.rightWallControllerTemplates);
    return looks;
}

const PlatformTemplateConfiguration* PoolManager::FindPlatformTemplateConfiguration(
    PlatformType platformType) const {
    for (const PlatformTemplateConfiguration& configuration : authored_.platformTemplateConfigurations)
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
