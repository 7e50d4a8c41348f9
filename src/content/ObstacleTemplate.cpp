#include "src/content/ObstacleTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/TrackPropBuilder.h"
#include "src/content/TrackTheme.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr float kMass = 3.f;
const Color kCarrot = Color::Hex(0xFF8A2A);
const Color kCoal = Color::Hex(0x2A2A30);

std::shared_ptr<engine::Mesh> Bush(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(0.75f, 1), Vector3(0, 0.7f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.55f, 1), Vector3(0.55f, 0.5f, 0.25f), p.wallAccent)
        .Add(MeshBuilder::Sphere(0.5f, 1), Vector3(-0.5f, 0.45f, -0.2f), p.wallAccent)
        .Add(MeshBuilder::Sphere(0.45f, 1), Vector3(0.1f, 1.15f, -0.15f), p.groundPatch)
        .Build();
}

std::shared_ptr<engine::Mesh> Pine(const Color& needles, const Color& trunk, const Color& snow, bool snowy) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Cylinder(0.2f, 0.6f, 6), Vector3(0, 0.3f, 0), trunk)
        .Add(MeshBuilder::Cone(1.f, 0.f, 1.3f, 7), Vector3(0, 1.15f, 0), needles)
        .Add(MeshBuilder::Cone(0.75f, 0.f, 1.1f, 7), Vector3(0, 1.75f, 0), needles, Vector3(0, 25, 0));
    if (snowy)
        m.Add(MeshBuilder::Cone(0.42f, 0.f, 0.55f, 7), Vector3(0, 2.06f, 0), snow, Vector3(0, 25, 0))
            .Add(MeshBuilder::Cone(0.98f, 0.7f, 0.12f, 7), Vector3(0, 0.56f, 0), snow);
    return m.Build();
}

std::shared_ptr<engine::Mesh> MossyRock(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(1.f, 0), Vector3(0, 0.55f, 0), p.propDetail, Vector3(10, 20, 0),
             Vector3(0.95f, 0.6f, 0.8f))
        .Add(MeshBuilder::Sphere(0.6f, 0), Vector3(0.35f, 0.95f, 0.1f), p.propMain, Vector3(0, 40, 0),
             Vector3(0.9f, 0.4f, 0.8f))
        .Build();
}

std::shared_ptr<engine::Mesh> Cactus(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Cylinder(0.32f, 2.f, 8), Vector3(0, 1.f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.32f, 1), Vector3(0, 2.f, 0), p.propMain)
        .Add(MeshBuilder::Cylinder(0.18f, 0.6f, 6), Vector3(0.42f, 0.9f, 0), p.propMain, Vector3(0, 0, 90))
        .Add(MeshBuilder::Cylinder(0.18f, 0.7f, 6), Vector3(0.7f, 1.2f, 0), p.propMain)
        .Add(MeshBuilder::Cylinder(0.16f, 0.5f, 6), Vector3(-0.38f, 1.3f, 0), p.propMain, Vector3(0, 0, 90))
        .Add(MeshBuilder::Cylinder(0.16f, 0.55f, 6), Vector3(-0.62f, 1.55f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.12f, 0), Vector3(0, 2.3f, 0), p.propDetail)
        .Add(MeshBuilder::Cylinder(0.5f, 0.15f, 8), Vector3(0, 0.07f, 0), p.groundPatch)
        .Build();
}

std::shared_ptr<engine::Mesh> Boulder(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(1.f, 0), Vector3(0, 0.6f, 0), p.propAccent, Vector3(0, 15, 10),
             Vector3(1.f, 0.65f, 0.85f))
        .Add(MeshBuilder::Sphere(0.65f, 0), Vector3(-0.2f, 1.15f, 0.1f), p.wallMain, Vector3(20, 50, 0),
             Vector3(1.f, 0.7f, 0.9f))
        .Add(MeshBuilder::Box(Vector3(1.9f, 0.08f, 0.2f)), Vector3(0, 0.8f, 0), p.edge, Vector3(0, 15, 8))
        .Build();
}

std::shared_ptr<engine::Mesh> BarrelCacti(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(0.6f, 1), Vector3(0, 0.55f, 0), p.propMain, Vector3(0),
             Vector3(1.f, 0.95f, 1.f))
        .Add(MeshBuilder::Sphere(0.45f, 1), Vector3(0.7f, 0.4f, 0.3f), p.propMain)
        .Add(MeshBuilder::Sphere(0.4f, 1), Vector3(-0.55f, 0.35f, 0.45f), p.propMain)
        .Add(MeshBuilder::Sphere(0.14f, 0), Vector3(0, 1.12f, 0), p.propDetail)
        .Add(MeshBuilder::Sphere(0.12f, 0), Vector3(0.7f, 0.84f, 0.3f), p.propDetail)
        .Build();
}

std::shared_ptr<engine::Mesh> Tombstone(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Box(Vector3(1.6f, 0.2f, 1.f)), Vector3(0, 0.1f, 0), p.edge)
        .Add(MeshBuilder::Box(Vector3(1.1f, 1.2f, 0.32f)), Vector3(0, 0.8f, 0), p.propMain)
        .Add(MeshBuilder::Cylinder(0.55f, 0.32f, 10), Vector3(0, 1.4f, 0), p.propMain, Vector3(90, 0, 0))
        .Add(MeshBuilder::Box(Vector3(0.5f, 0.08f, 0.05f)), Vector3(0, 1.3f, -0.17f), p.edge)
        .Add(MeshBuilder::Box(Vector3(0.08f, 0.5f, 0.05f)), Vector3(0, 1.2f, -0.17f), p.edge)
        .Add(MeshBuilder::Sphere(0.2f, 0), Vector3(0.6f, 0.25f, -0.35f),
             p.propDetail * Color(0.6f, 0.7f, 0.5f))
        .Build();
}

std::shared_ptr<engine::Mesh> DeadTree(const TrackTheme& p) {
    const Color bark = p.propAccent;
    return TrackPropBuilder()
        .Add(MeshBuilder::Cone(0.3f, 0.16f, 1.8f, 6), Vector3(0, 0.9f, 0), bark)
        .Add(MeshBuilder::Cone(0.12f, 0.04f, 1.f, 5), Vector3(0.4f, 1.7f, 0), bark, Vector3(0, 0, -45))
        .Add(MeshBuilder::Cone(0.1f, 0.03f, 0.9f, 5), Vector3(-0.38f, 1.95f, 0.1f), bark, Vector3(10, 0, 40))
        .Add(MeshBuilder::Cone(0.08f, 0.02f, 0.7f, 5), Vector3(0.05f, 2.1f, -0.3f), bark, Vector3(-35, 0, 0))
        .Add(MeshBuilder::Cylinder(0.75f, 0.12f, 7), Vector3(0, 0.06f, 0), p.edge)
        .Build();
}

std::shared_ptr<engine::Mesh> Cross(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(0.85f, 1), Vector3(0, 0.05f, 0), p.groundPatch, Vector3(0),
             Vector3(1.f, 0.35f, 0.7f))
        .Add(MeshBuilder::Box(Vector3(0.22f, 1.7f, 0.22f)), Vector3(0, 0.95f, 0), p.propMain)
        .Add(MeshBuilder::Box(Vector3(1.f, 0.22f, 0.22f)), Vector3(0, 1.35f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.14f, 0), Vector3(0.3f, 0.3f, -0.45f), p.propDetail)
        .Build();
}

std::shared_ptr<engine::Mesh> Snowman(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Sphere(0.7f, 1), Vector3(0, 0.62f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.5f, 1), Vector3(0, 1.5f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.34f, 1), Vector3(0, 2.1f, 0), p.propMain)
        .Add(MeshBuilder::Cone(0.08f, 0.f, 0.4f, 5), Vector3(0, 2.1f, -0.5f), kCarrot, Vector3(-90, 0, 0))
        .Add(MeshBuilder::Cylinder(0.28f, 0.32f, 8), Vector3(0, 2.5f, 0), kCoal)
        .Add(MeshBuilder::Cylinder(0.42f, 0.04f, 8), Vector3(0, 2.35f, 0), kCoal)
        .Add(MeshBuilder::Box(Vector3(1.f, 0.16f, 0.2f)), Vector3(0, 1.78f, 0), p.propDetail)
        .Build();
}

std::shared_ptr<engine::Mesh> IceBlocks(const TrackTheme& p) {
    const Color ice = p.wallMain;
    return TrackPropBuilder()
        .Add(MeshBuilder::Box(Vector3(1.3f, 1.1f, 1.2f)), Vector3(0, 0.55f, 0), ice, Vector3(0, 20, 0))
        .Add(MeshBuilder::Box(Vector3(0.8f, 0.8f, 0.8f)), Vector3(0.1f, 1.45f, 0.05f),
             ice * Color(0.92f, 0.97f, 1.f), Vector3(12, 55, 8))
        .Add(MeshBuilder::Box(Vector3(0.6f, 0.5f, 0.6f)), Vector3(0.85f, 0.25f, -0.35f), ice,
             Vector3(0, 35, 0))
        .Add(MeshBuilder::Box(Vector3(1.36f, 0.1f, 1.26f)), Vector3(0, 1.12f, 0), p.wallAccent,
             Vector3(0, 20, 0))
        .Build();
}

std::shared_ptr<engine::Mesh> FlowerBed(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(2.f, 0.4f, 1.3f)), Vector3(0, 0.2f, 0), p.propAccent)
        .Add(MeshBuilder::Box(Vector3(1.8f, 0.1f, 1.1f)), Vector3(0, 0.42f, 0), p.wallMain);
    const Color blooms[3] = {p.wallAccent, p.propDetail, p.propMain};
    for (int i = 0; i < 6; ++i) {
        const Vector3 at(-0.7f + 0.28f * float(i), 0.f, i % 2 ? 0.25f : -0.25f);
        m.Add(MeshBuilder::Cylinder(0.03f, 0.6f, 4), at + Vector3(0, 0.75f, 0), p.wallMain)
            .Add(MeshBuilder::Sphere(0.2f, 0), at + Vector3(0, 1.1f, 0), blooms[i % 3]);
    }
    return m.Build();
}

std::shared_ptr<engine::Mesh> BlossomTree(const TrackTheme& p) {
    return TrackPropBuilder()
        .Add(MeshBuilder::Cone(0.22f, 0.14f, 1.3f, 6), Vector3(0, 0.65f, 0), p.propAccent)
        .Add(MeshBuilder::Sphere(0.8f, 1), Vector3(0, 1.7f, 0), p.propMain)
        .Add(MeshBuilder::Sphere(0.55f, 1), Vector3(0.55f, 1.5f, 0.2f), p.wallAccent)
        .Add(MeshBuilder::Sphere(0.5f, 1), Vector3(-0.5f, 1.55f, -0.2f), p.wallAccent)
        .Add(MeshBuilder::Sphere(0.4f, 1), Vector3(0.1f, 2.25f, 0.1f), p.propMain)
        .Build();
}

std::shared_ptr<engine::Mesh> Tulips(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Sphere(0.9f, 1), Vector3(0, 0.15f, 0), p.wallMain, Vector3(0),
          Vector3(1.f, 0.4f, 1.f));
    const Color blooms[2] = {p.wallAccent, p.propDetail};
    for (int i = 0; i < 5; ++i) {
        const float a = 72.f * float(i) * 0.0174533f;
        const Vector3 at(0.5f * std::cos(a), 0.f, 0.5f * std::sin(a));
        m.Add(MeshBuilder::Cylinder(0.04f, 0.9f, 4), at + Vector3(0, 0.7f, 0), p.wallMain)
            .Add(MeshBuilder::Cone(0.2f, 0.26f, 0.35f, 6), at + Vector3(0, 1.25f, 0), blooms[i % 2]);
    }
    return m.Build();
}

std::shared_ptr<engine::Mesh> MakeLook(PlatformType theme, int n) {
    const TrackTheme& p = TrackTheme::Of(theme);
    switch (theme) {
        case PlatformType::FOREST:
            return n == 0   ? Bush(p)
                   : n == 1 ? Pine(p.propMain, p.propAccent, p.propMain, false)
                            : MossyRock(p);
        case PlatformType::DESERT:
            return n == 0 ? Cactus(p) : n == 1 ? Boulder(p) : BarrelCacti(p);
        case PlatformType::CEMETERY:
            return n == 0 ? Tombstone(p) : n == 1 ? DeadTree(p) : Cross(p);
        case PlatformType::SNOWY:
            return n == 0   ? Snowman(p)
                   : n == 1 ? IceBlocks(p)
                            : Pine(p.propAccent, Color::Hex(0x6B4A32), p.propMain, true);
        case PlatformType::SPRING:
            return n == 0 ? FlowerBed(p) : n == 1 ? BlossomTree(p) : Tulips(p);
    }
    return Bush(p);
}

// The hull needs each corner once: flat shading repeats every vertex per face.
std::vector<Vector3> HullPoints(const engine::Mesh& mesh) {
    std::vector<Vector3> points = mesh.vertices();
    const auto less = [](const Vector3& a, const Vector3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::sort(points.begin(), points.end(), less);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace

std::vector<engine::Template<ObstacleController>> ObstacleTemplate::Make(PlatformType theme) {
    const auto material = std::make_shared<engine::Material>();
    std::vector<engine::Template<ObstacleController>> templates;
    for (int n = 0; n < kLooksPerTheme; ++n) {
        const std::shared_ptr<engine::Mesh> mesh = MakeLook(theme, n);
        const auto hull = std::make_shared<const std::vector<Vector3>>(HullPoints(*mesh));
        std::string id = TrackTheme::Word(theme) + "_Obstacle_" + std::to_string(n);
        templates.emplace_back(id, [id, mesh, hull, material](engine::SceneObject& root) {
            root.SetLayer(Layers::Obstacle);
            root.AddComponent<engine::MeshFilter>(mesh);
            root.AddComponent<engine::MeshRenderer>(material);
            auto* collider = root.AddComponent<engine::MeshCollider>(*hull);
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->SetMass(kMass);
            body->SetKinematic(true);
            return root.AddComponent<ObstacleController>(
                ObstacleController::Authored{id, body, collider, Layers::Mask(Layers::Shield)});
        });
    }
    return templates;
}

}  // namespace Tindrel
