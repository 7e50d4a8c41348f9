#include "src/content/PlatformTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/content/TrackPropBuilder.h"
#include "src/content/TrackTheme.h"
#include "src/model/EnumText.h"
#include "src/model/Layers.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr float kHalfWidth = PlatformTemplate::kSize.x * 0.5f;
constexpr float kHalfLength = PlatformTemplate::kSize.z * 0.5f;
// Patches stay clear of the walls' footing and of the slab's ends, so the slab alone sets the size.
constexpr float kPatchReach = kHalfWidth - 4.f;
constexpr float kPatchReachZ = kHalfLength - 1.8f;

// A fixed scatter, the same on every build: content never draws from the game's random source.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state_;
};

void AddPatches(TrackPropBuilder& mesh, PlatformType theme, const TrackTheme& palette) {
    Scatter scatter(static_cast<uint32_t>(theme) + 7u);
    const auto spot = [&] {
        return Vector3(scatter.Next(-kPatchReach, kPatchReach), 0.f,
                       scatter.Next(-kPatchReachZ, kPatchReachZ));
    };
    switch (theme) {
        case PlatformType::FOREST:
            // Moss in soft hexagons and a few tufts of grass.
            for (int i = 0; i < 7; ++i)
                mesh.Add(MeshBuilder::Cylinder(scatter.Next(0.6f, 1.3f), 0.02f, 6),
                         spot() + Vector3(0, 0.01f, 0), palette.groundPatch,
                         Vector3(0, scatter.Next(0, 60), 0));
            for (int i = 0; i < 10; ++i)
                mesh.Add(MeshBuilder::Cone(0.12f, 0.f, 0.28f, 4), spot() + Vector3(0, 0.14f, 0),
                         palette.wallAccent);
            break;
        case PlatformType::DESERT:
            // Wind ripples across the sand and a few pebbles.
            for (int i = 0; i < 9; ++i)
                mesh.Add(MeshBuilder::Box(Vector3(scatter.Next(2.5f, 5.f), 0.02f, 0.22f)),
                         spot() + Vector3(0, 0.01f, 0), palette.groundPatch,
                         Vector3(0, scatter.Next(-12, 12), 0));
            for (int i = 0; i < 6; ++i)
                mesh.Add(MeshBuilder::Sphere(0.14f, 0), spot() + Vector3(0, 0.06f, 0), palette.edge);
            break;
        case PlatformType::CEMETERY:
            // A worn path of flagstones down the middle, cracked slabs off it.
            for (int i = 0; i < 4; ++i)
                mesh.Add(MeshBuilder::Box(Vector3(2.2f, 0.03f, 1.9f)),
                         Vector3(scatter.Next(-0.4f, 0.4f), 0.015f, -3.75f + 2.5f * float(i)),
                         palette.groundPatch, Vector3(0, scatter.Next(-6, 6), 0));
            for (int i = 0; i < 5; ++i)
                mesh.Add(MeshBuilder::Box(Vector3(1.4f, 0.02f, 1.2f)), spot() + Vector3(0, 0.01f, 0),
                         palette.edge, Vector3(0, scatter.Next(0, 90), 0));
            break;
        case PlatformType::SNOWY:
            // Patches of blue ice.
            for (int i = 0; i < 6; ++i)
                mesh.Add(MeshBuilder::Cylinder(scatter.Next(0.7f, 1.5f), 0.02f, 7),
                         spot() + Vector3(0, 0.01f, 0), palette.groundPatch,
                         Vector3(0, scatter.Next(0, 50), 0), Vector3(1.f, 1.f, 0.6f));
            break;
        case PlatformType::SPRING:
            // Pink blossom patches with yellow flowers in them.
            for (int i = 0; i < 6; ++i) {
                const Vector3 at = spot();
                mesh.Add(MeshBuilder::Cylinder(scatter.Next(0.8f, 1.4f), 0.02f, 8), at + Vector3(0, 0.01f, 0),
                         palette.groundPatch);
                for (int f = 0; f < 3; ++f)
                    mesh.Add(MeshBuilder::Sphere(0.1f, 0),
                             at + Vector3(scatter.Next(-0.6f, 0.6f), 0.08f, scatter.Next(-0.6f, 0.6f)),
                             palette.propDetail);
            }
            break;
    }
}

std::shared_ptr<engine::Mesh> MakeSurface(PlatformType theme) {
    const TrackTheme& palette = TrackTheme::Of(theme);
    TrackPropBuilder mesh;
    // The slab: its sides in the edge colour, its top in two stripes along z.
    mesh.Add(MeshBuilder::Box(PlatformTemplate::kSize), Vector3(0, -0.5f, 0), palette.edge);
    mesh.Add(MeshBuilder::Box(Vector3(PlatformTemplate::kSize.x, 0.02f, kHalfLength)),
             Vector3(0, 0.f, -kHalfLength * 0.5f), palette.ground);
    mesh.Add(MeshBuilder::Box(Vector3(PlatformTemplate::kSize.x, 0.02f, kHalfLength)),
             Vector3(0, 0.f, kHalfLength * 0.5f), palette.groundAlt);
    AddPatches(mesh, theme, palette);
    return mesh.Build();
}

}  // namespace

std::shared_ptr<engine::Mesh> PlatformTemplate::SurfaceMesh(PlatformType theme) { return MakeSurface(theme); }

engine::Template<PlatformController> PlatformTemplate::Make(PlatformType theme) {
    const std::shared_ptr<engine::Mesh> surface = MakeSurface(theme);
    const auto material = std::make_shared<engine::Material>();
    return engine::Template<PlatformController>(
        "Platform_" + std::string(ToString(theme)), [theme, surface, material](engine::SceneObject& root) {
            root.SetLayer(Layers::Platform);
            root.AddComponent<engine::MeshFilter>(surface);
            auto* renderer = root.AddComponent<engine::MeshRenderer>(material);
            renderer->SetCastShadows(false);
            root.AddComponent<engine::BoxCollider>(kSize, Vector3(0, -kSize.y * 0.5f, 0));
            return root.AddComponent<PlatformController>(PlatformController::Authored{theme, renderer});
        });
}

}  // namespace Tindrel
