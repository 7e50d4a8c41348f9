#include "src/content/WallTemplate.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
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

constexpr float kHalf = WallTemplate::kLength * 0.5f;
const Color kPaintedWhite = Color::Hex(0xFAF7F0);

struct Look {
    std::shared_ptr<engine::Mesh> mesh;
    float height = 0.f;
};

// Parts along the wall every `step`, centred on its middle.
template <class F>
void Along(float step, float margin, F&& each) {
    const int count = static_cast<int>((WallTemplate::kLength - 2.f * margin) / step + 1e-3f) + 1;
    const float first = -0.5f * step * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) each(i, first + step * static_cast<float>(i));
}

Look LogFence(const TrackTheme& p) {
    TrackPropBuilder m;
    for (float z : {-4.4f, -1.5f, 1.5f, 4.4f})
        m.Add(MeshBuilder::Cylinder(0.2f, 1.9f, 7), Vector3(0, 0.95f, z), p.edge);
    for (int i = 0; i < 3; ++i)
        m.Add(MeshBuilder::Cylinder(0.17f, WallTemplate::kLength, 7),
              Vector3(i % 2 ? 0.05f : -0.05f, 0.45f + 0.5f * float(i), 0), p.wallMain, Vector3(90, 0, 0));
    return {m.Build(), 1.9f};
}

Look Hedge(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(0.9f, 1.5f, WallTemplate::kLength)), Vector3(0, 0.75f, 0), p.wallAccent);
    Along(1.1f, 0.55f, [&](int i, float z) {
        m.Add(MeshBuilder::Sphere(0.55f, 1), Vector3(0, 1.5f, z), i % 2 ? p.wallAccent : p.propMain);
    });
    return {m.Build(), 2.05f};
}

Look AdobeBattlement(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(1.f, 1.8f, WallTemplate::kLength)), Vector3(0, 0.9f, 0), p.wallMain);
    m.Add(MeshBuilder::Box(Vector3(1.1f, 0.3f, WallTemplate::kLength)), Vector3(0, 0.15f, 0), p.wallAccent);
    Along(1.8f, 0.5f, [&](int, float z) {
        m.Add(MeshBuilder::Box(Vector3(0.9f, 0.4f, 0.8f)), Vector3(0, 2.f, z), p.wallMain);
    });
    return {m.Build(), 2.2f};
}

Look AdobeBeams(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(1.f, 1.6f, WallTemplate::kLength)), Vector3(0, 0.8f, 0), p.wallMain);
    m.Add(MeshBuilder::Box(Vector3(1.15f, 0.2f, WallTemplate::kLength)), Vector3(0, 1.7f, 0), p.wallAccent);
    Along(2.f, 1.f, [&](int, float z) {
        m.Add(MeshBuilder::Cylinder(0.1f, 1.2f, 6), Vector3(0, 1.35f, z), p.edge, Vector3(0, 0, 90));
    });
    return {m.Build(), 1.8f};
}

Look IronRailing(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(1.f, 0.45f, WallTemplate::kLength)), Vector3(0, 0.225f, 0), p.wallAccent);
    Along(0.5f, 0.25f, [&](int, float z) {
        m.Add(MeshBuilder::Box(Vector3(0.09f, 1.5f, 0.09f)), Vector3(0, 1.2f, z), p.wallMain);
        m.Add(MeshBuilder::Cone(0.09f, 0.f, 0.22f, 4), Vector3(0, 2.06f, z), p.wallMain);
    });
    for (float y : {1.f, 1.8f})
        m.Add(MeshBuilder::Box(Vector3(0.08f, 0.08f, WallTemplate::kLength)), Vector3(0, y, 0), p.wallMain);
    for (float z : {-4.6f, 0.f, 4.6f}) {
        m.Add(MeshBuilder::Box(Vector3(0.7f, 2.f, 0.7f)), Vector3(0, 1.f, z), p.wallAccent);
        m.Add(MeshBuilder::Box(Vector3(0.8f, 0.15f, 0.8f)), Vector3(0, 2.07f, z), p.edge);
    }
    return {m.Build(), 2.2f};
}

Look StoneWall(const TrackTheme& p) {
    TrackPropBuilder m;
    const Color dark = p.wallAccent * Color(0.82f, 0.82f, 0.86f);
    constexpr float kBlock = 2.f;
    for (int row = 0; row < 3; ++row) {
        // Every other row shifts by half a block, as a mason lays them.
        const float shift = row % 2 ? kBlock * 0.5f : 0.f;
        for (int i = 0;; ++i) {
            const float start = std::max(-kHalf, -kHalf - shift + kBlock * float(i));
            const float end = std::min(kHalf, -kHalf - shift + kBlock * float(i + 1));
            if (start >= kHalf) break;
            m.Add(MeshBuilder::Box(Vector3(0.95f, 0.56f, end - start - 0.06f)),
                  Vector3(0, 0.3f + 0.6f * float(row), (start + end) * 0.5f),
                  (row + i) % 2 ? p.wallAccent : dark);
        }
    }
    for (float z : {-3.3f, 0.7f, 3.9f})
        m.Add(MeshBuilder::Box(Vector3(0.97f, 0.08f, 1.1f)), Vector3(0, 1.8f, z),
              p.propDetail * Color(0.6f, 0.7f, 0.5f));
    return {m.Build(), 1.85f};
}

Look IceWall(const TrackTheme& p) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(1.f, 1.6f, WallTemplate::kLength)), Vector3(0, 0.8f, 0), p.wallMain);
    m.Add(MeshBuilder::Box(Vector3(1.05f, 0.15f, WallTemplate::kLength)), Vector3(0, 1.62f, 0), p.wallAccent);
    Along(1.25f, 0.5f, [&](int i, float z) {
        const float h = i % 2 ? 0.6f : 0.95f;
        m.Add(MeshBuilder::Cone(0.42f, 0.f, h, 4), Vector3(0, 1.6f + h * 0.5f, z),
              p.wallMain * Color(0.9f, 0.97f, 1.f), Vector3(0, 45, 0));
    });
    return {m.Build(), 2.55f};
}

Look SnowBank(const TrackTheme& p) {
    TrackPropBuilder m;
    Along(1.6f, 0.8f, [&](int, float z) {
        m.Add(MeshBuilder::Sphere(0.9f, 1), Vector3(0, 0.45f, z), p.wallAccent, Vector3(0),
              Vector3(0.62f, 0.75f, 1.1f));
    });
    for (float z : {-4.f, 0.f, 4.f}) {
        m.Add(MeshBuilder::Box(Vector3(0.5f, 1.8f, 0.5f)), Vector3(0, 0.9f, z), p.wallMain,
              Vector3(0, 45, 0));
        m.Add(MeshBuilder::Cone(0.42f, 0.f, 0.4f, 4), Vector3(0, 2.f, z), p.wallAccent);
    }
    return {m.Build(), 2.2f};
}

Look FloweredHedge(const TrackTheme& p, float inward) {
    TrackPropBuilder m;
    m.Add(MeshBuilder::Box(Vector3(0.9f, 1.4f, WallTemplate::kLength)), Vector3(0, 0.7f, 0), p.wallMain);
    const Color flowers[3] = {p.wallAccent, p.propDetail, kPaintedWhite};
    Along(0.7f, 0.3f, [&](int i, float z) {
        m.Add(MeshBuilder::Sphere(0.17f, 0), Vector3(0.15f * float(i % 3 - 1), 1.42f, z), flowers[i % 3]);
        m.Add(MeshBuilder::Sphere(0.15f, 0), Vector3(0.4f * inward, 0.45f + 0.25f * float(i % 3), z + 0.3f),
              flowers[(i + 1) % 3]);
    });
    return {m.Build(), 1.55f};
}

Look PicketFence(const TrackTheme& p, float inward) {
    TrackPropBuilder m;
    for (float y : {0.45f, 1.05f})
        m.Add(MeshBuilder::Box(Vector3(0.08f, 0.1f, WallTemplate::kLength)), Vector3(-0.08f * inward, y, 0),
              kPaintedWhite);
    Along(0.45f, 0.2f, [&](int, float z) {
        m.Add(MeshBuilder::Box(Vector3(0.14f, 1.3f, 0.12f)), Vector3(0, 0.65f, z), kPaintedWhite);
        m.Add(MeshBuilder::Cone(0.1f, 0.f, 0.2f, 4), Vector3(0, 1.4f, z), kPaintedWhite, Vector3(0, 45, 0));
    });
    Along(1.2f, 0.6f, [&](int i, float z) {
        m.Add(MeshBuilder::Sphere(0.3f, 1), Vector3(0.25f * inward, 0.22f, z), p.wallMain, Vector3(0),
              Vector3(0.9f, 0.7f, 1.f));
        m.Add(MeshBuilder::Sphere(0.12f, 0), Vector3(0.3f * inward, 0.45f, z),
              i % 2 ? p.wallAccent : p.propDetail);
    });
    return {m.Build(), 1.5f};
}

// Look n of a theme; `inward` is +1 on the left wall (the track lies toward +x) and -1 on the right.
Look MakeLook(PlatformType theme, int n, float inward) {
    const TrackTheme& p = TrackTheme::Of(theme);
    switch (theme) {
        case PlatformType::FOREST:
            return n == 0 ? LogFence(p) : Hedge(p);
        case PlatformType::DESERT:
            return n == 0 ? AdobeBattlement(p) : AdobeBeams(p);
        case PlatformType::CEMETERY:
            return n == 0 ? IronRailing(p) : StoneWall(p);
        case PlatformType::SNOWY:
            return n == 0 ? IceWall(p) : SnowBank(p);
        case PlatformType::SPRING:
            return n == 0 ? FloweredHedge(p, inward) : PicketFence(p, inward);
    }
    return LogFence(p);
}

std::vector<engine::Template<WallController>> MakeSide(PlatformType theme, const char* side, float inward) {
    const auto material = std::make_shared<engine::Material>();
    std::vector<engine::Template<WallController>> templates;
    for (int n = 0; n < WallTemplate::kLooksPerSide; ++n) {
        const Look look = MakeLook(theme, n, inward);
        std::string name = TrackTheme::Word(theme) + "_" + side + "_Wall_" + std::to_string(n);
        templates.emplace_back(name, [name, look, material](engine::SceneObject& root) {
            root.SetLayer(Layers::Wall);
            root.AddComponent<engine::MeshFilter>(look.mesh);
            root.AddComponent<engine::MeshRenderer>(material);
            root.AddComponent<engine::BoxCollider>(
                Vector3(WallTemplate::kThickness, look.height, WallTemplate::kLength),
                Vector3(0, look.height * 0.5f, 0));
            return root.AddComponent<WallController>(WallController::Authored{name});
        });
    }
    return templates;
}

}  // namespace

std::vector<engine::Template<WallController>> WallTemplate::MakeLeft(PlatformType theme) {
    return MakeSide(theme, "Left", 1.f);
}

std::vector<engine::Template<WallController>> WallTemplate::MakeRight(PlatformType theme) {
    return MakeSide(theme, "Right", -1.f);
}

}  // namespace Tindrel
