#include "src/content/EffectMaterials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "src/content/EffectShapes.h"

namespace Tindrel {

namespace {

using engine::Vector2;

constexpr int kPixels = 64;
// Facet brightness around a shape, lit from the top left.
constexpr std::array<float, 6> kRingFacets{1.f, 0.9f, 0.74f, 0.68f, 0.8f, 0.95f};
constexpr std::array<float, 4> kDiamondFacets{1.f, 0.82f, 0.66f, 0.86f};
constexpr std::array<float, 3> kShardFacets{1.f, 0.78f, 0.62f};

std::shared_ptr<engine::Material> MakeMaterial(std::shared_ptr<engine::Texture> texture) {
    auto material = std::make_shared<engine::Material>();
    material->SetUnlit(true);
    material->SetTransparent(true);
    material->SetMainTexture(std::move(texture));
    return material;
}

}  // namespace

const std::shared_ptr<engine::Material>& EffectMaterials::Hexagon() {
    static const auto material = [] {
        const auto corners = EffectShapes::RegularPolygon(6, 0.94f, 90.f);
        const auto core = EffectShapes::RegularPolygon(6, 0.5f, 90.f);
        return MakeMaterial(EffectShapes::Paint(
            kPixels, [&](Vector2 p) { return EffectShapes::ConvexPolygon(p, corners); },
            [&](Vector2 p) {
                // A bright core in a band lit from the top left: a flat-shaded ball, not a cube.
                if (EffectShapes::ConvexPolygon(p, core) < 0) return 1.f;
                return p.y - p.x > -0.1f ? 0.88f : 0.72f;
            }));
    }();
    return material;
}

const std::shared_ptr<engine::Material>& EffectMaterials::Burst() {
    static const auto material = [] {
        constexpr int kSpikes = 8;
        const auto core = EffectShapes::RegularPolygon(kSpikes, 0.46f, 0.f);
        std::vector<std::array<Vector2, 3>> spikes;
        for (int i = 0; i < kSpikes; ++i) {
            const float a = engine::Mathf::Deg2Rad * (360.f / kSpikes) * float(i);
            const float half = engine::Mathf::Deg2Rad * 180.f / kSpikes;
            const float tip = i % 2 == 0 ? 0.98f : 0.74f;
            spikes.push_back({Vector2(tip * std::cos(a), tip * std::sin(a)),
                              Vector2(0.4f * std::cos(a - half), 0.4f * std::sin(a - half)),
                              Vector2(0.4f * std::cos(a + half), 0.4f * std::sin(a + half))});
        }
        return MakeMaterial(EffectShapes::Paint(
            kPixels,
            [&](Vector2 p) {
                float d = EffectShapes::ConvexPolygon(p, core);
                for (const auto& spike : spikes) d = std::min(d, EffectShapes::ConvexPolygon(p, spike));
                return d;
            },
            [&](Vector2 p) { return EffectShapes::ConvexPolygon(p, core) < 0 ? 1.f : 0.84f; }));
    }();
    return material;
}

const std::shared_ptr<engine::Material>& EffectMaterials::Shard() {
    static const auto material = [] {
        const std::array<Vector2, 3> corners{Vector2(-0.8f, -0.75f), Vector2(0.9f, -0.35f),
                                             Vector2(-0.15f, 0.92f)};
        return MakeMaterial(EffectShapes::Paint(
            kPixels, [&](Vector2 p) { return EffectShapes::ConvexPolygon(p, corners); },
            [](Vector2 p) { return EffectShapes::Facets(p - Vector2(-0.02f, -0.06f), kShardFacets, 60.f); }));
    }();
    return material;
}

const std::shared_ptr<engine::Material>& EffectMaterials::Diamond() {
    static const auto material = [] {
        const std::array<Vector2, 4> corners{Vector2(0, -0.95f), Vector2(0.55f, 0), Vector2(0, 0.95f),
                                             Vector2(-0.55f, 0)};
        return MakeMaterial(EffectShapes::Paint(
            kPixels, [&](Vector2 p) { return EffectShapes::ConvexPolygon(p, corners); },
            [](Vector2 p) { return EffectShapes::Facets(p, kDiamondFacets, 0.f); }));
    }();
    return material;
}

const std::shared_ptr<engine::Material>& EffectMaterials::Star() {
    static const auto material = [] {
        // Two thin diamonds crossed, with a small bright core.
        const std::array<Vector2, 4> tall{Vector2(0, -0.98f), Vector2(0.2f, 0), Vector2(0, 0.98f),
                                          Vector2(-0.2f, 0)};
        const std::array<Vector2, 4> wide{Vector2(-0.98f, 0), Vector2(0, -0.2f), Vector2(0.98f, 0),
                                          Vector2(0, 0.2f)};
        return MakeMaterial(EffectShapes::Paint(kPixels, [&](Vector2 p) {
            return std::min({EffectShapes::ConvexPolygon(p, tall), EffectShapes::ConvexPolygon(p, wide),
                             EffectShapes::Circle(p, Vector2(0), 0.22f)});
        }));
    }();
    return material;
}

const std::shared_ptr<engine::Material>& EffectMaterials::Ring() {
    static const auto material = [] {
        const auto outer = EffectShapes::RegularPolygon(6, 0.96f, 90.f);
        const auto inner = EffectShapes::RegularPolygon(6, 0.8f, 90.f);
        return MakeMaterial(EffectShapes::Paint(
            kPixels,
            [&](Vector2 p) {
                return std::max(EffectShapes::ConvexPolygon(p, outer),
                                -EffectShapes::ConvexPolygon(p, inner));
            },
            [](Vector2 p) { return EffectShapes::Facets(p, kRingFacets, 90.f); }));
    }();
    return material;
}

}  // namespace Tindrel
