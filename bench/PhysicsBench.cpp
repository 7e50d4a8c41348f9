#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kPlatformLayer = 8, kWallLayer = 9, kObstacleLayer = 10, kEnemyLayer = 11, kItemLayer = 12,
              kPlayerLayer = 13;
constexpr int kPlatforms = 15;
constexpr float kPlatformLength = 10;
constexpr Vector3 kTankStart(0, 0, 72);
// Each benchmark cycles through this many query inputs, spread over the track.
constexpr size_t kVariants = 32;

SceneObject* AddBox(SceneObject* parent, const Vector3& localPosition, const Vector3& size, int layer) {
    SceneObject* o = parent->CreateChild("box");
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>(size);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

std::vector<Vector3> Prism(int sides, float radius, float height) {
    std::vector<Vector3> v;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
        v.emplace_back(radius * std::cos(a), 0, radius * std::sin(a));
        v.emplace_back(radius * 0.8f * std::cos(a), height, radius * 0.8f * std::sin(a));
    }
    return v;
}

// A run's track as the physics sees it: 15 platforms, each with its two walls, four obstacles
// (kinematic bodies with hull colliders), a tower (hull base, three blocks, top), an enemy tank
// with its turret and six items: 300 colliders. Returns the player's tank in the middle of it.
SceneObject* BuildTrack(Scene& scene) {
    Random::InitState(7);
    const std::vector<Vector3> boulder = Prism(8, 1, 1.5f);
    const std::vector<Vector3> towerBase = Prism(4, 1.41f, 1);
    for (int p = 0; p < kPlatforms; ++p) {
        SceneObject* platform = scene.CreateObject("platform");
        platform->SetLayer(kPlatformLayer);
        platform->AddComponent<BoxCollider>(Vector3(28, 1, kPlatformLength), Vector3(0, -0.5f, 0));
        platform->transform().SetPosition(Vector3(0, 0, p * kPlatformLength));
        AddBox(platform, Vector3(-14, 1, 0), Vector3(1, 2, kPlatformLength), kWallLayer);
        AddBox(platform, Vector3(14, 1, 0), Vector3(1, 2, kPlatformLength), kWallLayer);

        // The 21 slots (7 across, 3 along), shuffled; the first twelve are filled.
        std::array<Vector3, 21> slots;
        for (int i = 0; i < 21; ++i) slots[i] = Vector3(-12 + 4 * (i % 7), 0, -3.5f + 3.5f * (i / 7));
        for (int i = 20; i > 0; --i) std::swap(slots[i], slots[Random::Range(0, i + 1)]);
        const Vector3 at(0, 0, p * kPlatformLength);
        size_t slot = 0;
        for (int i = 0; i < 4; ++i) {
            SceneObject* obstacle = scene.CreateObject("obstacle");
            obstacle->SetLayer(kObstacleLayer);
            obstacle->AddComponent<MeshCollider>(boulder);
            obstacle->AddComponent<Rigidbody>()->SetKinematic(true);
            obstacle->transform().SetPositionAndRotation(at + slots[slot++],
                                                         Mathf::Euler(0, float(Random::Range(0, 360)), 0));
        }
        SceneObject* tower = scene.CreateObject("tower");
        tower->SetLayer(kEnemyLayer);
        tower->AddComponent<MeshCollider>(towerBase);
        tower->transform().SetPosition(at + slots[slot++]);
        for (int b = 0; b < 3; ++b)
            AddBox(tower, Vector3(0, 1.25f + 0.5f * b, 0), Vector3(1.5f, 0.5f, 1.5f), kEnemyLayer);
        AddBox(tower, Vector3(0, 2.8f, 0), Vector3(1, 0.6f, 1), kEnemyLayer);

        SceneObject* enemy = scene.CreateObject("enemy");
        enemy->SetLayer(kEnemyLayer);
        enemy->AddComponent<BoxCollider>(Vector3(1.6f, 0.9f, 2.2f), Vector3(0, 0.45f, 0));
        enemy->transform().SetPositionAndRotation(at + slots[slot++], Mathf::Euler(0, 180, 0));
        AddBox(enemy, Vector3(0, 1.1f, 0), Vector3(0.8f, 0.4f, 1.2f), kEnemyLayer);

        for (int i = 0; i < 6; ++i) {
            SceneObject* item = scene.CreateObject("item");
            item->SetLayer(kItemLayer);
            item->AddComponent<SphereCollider>(0.5f);
            item->transform().SetPosition(at + slots[slot++] + Vector3(0, 1, 0));
        }
    }
    SceneObject* tank = scene.CreateObject("tank");
    tank->SetLayer(kPlayerLayer);
    tank->AddComponent<BoxCollider>(Vector3(1.6f, 0.9f, 2.2f), Vector3(0, 0.45f, 0));
    tank->transform().SetPosition(kTankStart);
    return tank;
}

// Yaw of variant i: a fan from -40 to +40 degrees around +z.
Quaternion FanYaw(size_t i) { return Mathf::Euler(0, -40.f + 80.f * float(i) / float(kVariants - 1), 0); }
// Where variant i stands: a zigzag along the track.
Vector3 TrackPoint(size_t i) {
    return Vector3(-10.f + 20.f * float(i % 5) / 4.f, 0,
                   5.f + float(i) * (kPlatforms - 1) * kPlatformLength / kVariants);
}

// Times one query per iteration on the track, cycling through the variants; one iteration is one
// query, so allocsPerFrame reads per query. A query that allocates fails the run.
template <class Query>
void TimeQueries(benchmark::State& state, Query&& query) {
    Engine engine;
    PhysicsWorld world;
    engine.AddSystem(&world);
    SceneObject* tank = BuildTrack(engine.activeScene());
    engine.Step(1.f / 60.f);
    for (size_t i = 0; i < kVariants; ++i) query(*tank, i);  // warm: buffers reach their size
    int64_t hits = 0;
    size_t i = 0;
    const Tindrel::AllocationCounter::Scope allocs;
    for (auto _ : state) {
        hits += query(*tank, i) ? 1 : 0;
        i = (i + 1) % kVariants;
    }
    const uint64_t allocations = allocs.Allocations();
    allocs.Report(state, state.iterations());
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    if (Tindrel::AllocationCounter::Enabled() && allocations != 0)
        state.SkipWithError(("queries allocated " + std::to_string(allocations) + " times").c_str());
}

// The turret's targeting cast: a tall thin box along the turret's facing, up to its range, on the
// enemy layer.
bool TurretCast(size_t i) {
    static const auto inputs = [] {
        std::array<std::pair<Vector3, Vector3>, kVariants> a;
        for (size_t k = 0; k < kVariants; ++k)
            a[k] = {TrackPoint(k) + Vector3(0, 1.5f, 0), FanYaw(k) * Vector3(0, 0, 1)};
        return a;
    }();
    RaycastHit hit;
    return Physics::BoxCast(inputs[i].first, Vector3(0.5f, 2, 0.05f), inputs[i].second, hit,
                            Quaternion(1, 0, 0, 0), 20.f, LayerMask::Of({kEnemyLayer}));
}

void BM_BoxCast(benchmark::State& state) {
    TimeQueries(state, [](SceneObject&, size_t i) { return TurretCast(i); });
}
BENCHMARK(BM_BoxCast);

// The same cast right after the tank moved, so every query first finds what moved.
void BM_BoxCastAfterTankMove(benchmark::State& state) {
    TimeQueries(state, [](SceneObject& tank, size_t i) {
        tank.transform().SetPosition(kTankStart + Vector3(0, 0, 0.01f * float(i)));
        return TurretCast(i);
    });
}
BENCHMARK(BM_BoxCastAfterTankMove);

// A bullet's hit test: a thin sphere from 5 units behind the bullet along its flight, 1000 units
// far, on the default ray-cast layers. Half the bullets fly back toward the tank.
void BM_SphereCast(benchmark::State& state) {
    static const auto inputs = [] {
        std::array<std::pair<Vector3, Vector3>, kVariants> a;
        for (size_t k = 0; k < kVariants; ++k) {
            const Vector3 facing = FanYaw(k) * Vector3(0, 0, k % 2 ? 1.f : -1.f);
            a[k] = {TrackPoint(k) + Vector3(0, 1, 0) - facing * 5.f, facing};
        }
        return a;
    }();
    TimeQueries(state, [](SceneObject&, size_t i) {
        RaycastHit hit;
        return Physics::SphereCast(inputs[i].first, 0.1f, inputs[i].second, hit, 1000.f);
    });
}
BENCHMARK(BM_SphereCast);

// The tank's crash test: its body box, turned with the hull, against obstacles and walls, into a
// reused buffer.
void BM_OverlapBox(benchmark::State& state) {
    static const auto inputs = [] {
        std::array<std::pair<Vector3, Quaternion>, kVariants> a;
        for (size_t k = 0; k < kVariants; ++k) a[k] = {TrackPoint(k) + Vector3(0, 1, 0), FanYaw(k)};
        return a;
    }();
    std::array<Collider*, 8> found{};
    TimeQueries(state, [&found](SceneObject&, size_t i) {
        return Physics::OverlapBoxNonAlloc(inputs[i].first, Vector3(0.8f, 0.45f, 1.1f), found,
                                           inputs[i].second, LayerMask::Of({kObstacleLayer, kWallLayer})) > 0;
    });
}
BENCHMARK(BM_OverlapBox);

}  // namespace
