#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Tindrel {

// Flat, hard-edged shapes painted into white textures in code, for the particles and the HUD's
// icons. A shape is a signed distance in the unit square (-1..1 on both axes, y up; negative inside);
// a shade splits it into facets of different brightness, which gives the low-poly look.
class EffectShapes {
public:
    using Distance = std::function<float(engine::Vector2 p)>;
    using Shade = std::function<float(engine::Vector2 p)>;
    using Fill = std::function<engine::Color(engine::Vector2 p)>;

    // A size x size texture: white where the shape is, antialiased over about one pixel, and the
    // shade's brightness (0..1) where one is given.
    static std::shared_ptr<engine::Texture> Paint(int size, const Distance& shape, const Shade& shade = {});
    // A texture of any shape: y runs -1..1 and x as far as the width reaches in the same units; the
    // fill gives the colour at each point.
    static std::shared_ptr<engine::Texture> PaintWide(int width, int height, const Distance& shape,
                                                      const Fill& fill);
    // A texture as a whole-texture UI sprite.
    static std::shared_ptr<const engine::Sprite> AsSprite(std::shared_ptr<engine::Texture> texture);
    static std::shared_ptr<const engine::Sprite> PaintSprite(int size, const Distance& shape,
                                                             const Shade& shade = {});

    // Distance to a convex polygon (corners in either winding).
    static float ConvexPolygon(engine::Vector2 p, std::span<const engine::Vector2> corners);
    static float Circle(engine::Vector2 p, engine::Vector2 centre, float radius);
    // A box of half extents around a centre.
    static float Box(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 halfSize);
    // The corners of a regular polygon, counter-clockwise, the first at the given angle (degrees).
    static std::vector<engine::Vector2> RegularPolygon(int sides, float radius, float firstAngle);
    // Brightness by sector around the centre: a cut gem with as many facets as the table has entries.
    static float Facets(engine::Vector2 p, std::span<const float> brightness, float firstAngle);
};

}  // namespace Tindrel
