#include "src/content/EffectMaterials.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "src/content/EffectShapes.h"

namespace Tindrel {

namespace {

using engine::Vector2;

constexpr int kPixels = 64;
// Facet brightness around a shape, lit from the top left.
constexpr std::array<float, 6> kHexFacets{1.f, 0.9f, 0.74f, 0.68f, 0.8f, 0.95f};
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
        return MakeMaterial(EffectShapes::Paint(
            kPixels, [&](Vector2 p) { return EffectShapes::ConvexPolygon(p, corners); },
            [](Vector2 p) { return EffectShapes::Facets(p, kHexFacets, 90.f); }));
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
            [](Vector2 p) { return EffectShapes::Facets(p, kHexFacets, 90.f); }));
    }();
    return material;
}

}  // namespace Tindrel
