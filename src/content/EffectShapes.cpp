#include "src/content/EffectShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Tindrel {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

std::shared_ptr<engine::Texture> EffectShapes::Paint(int size, const Distance& shape, const Shade& shade) {
    return PaintWide(size, size, shape, [&shade](engine::Vector2 p) {
        const float b = shade ? engine::Mathf::Clamp01(shade(p)) : 1.f;
        return engine::Color(b, b, b, 1.f);
    });
}

std::shared_ptr<engine::Texture> EffectShapes::PaintWide(int width, int height, const Distance& shape,
                                                         const Fill& fill) {
    // The texture is at least one pixel each way, as Texture makes it.
    const int stride = std::max(width, 1);
    // Clear, as SetPixel would store it.
    std::vector<uint8_t> rgba(static_cast<size_t>(stride) * static_cast<size_t>(std::max(height, 1)) * 4);
    engine::Texture::Encode(engine::Color::Clear(), rgba.data());
    for (size_t i = 4; i < rgba.size(); i += 4) std::copy_n(rgba.data(), 4, rgba.data() + i);
    // One pixel in shape units; the edge fades over it.
    const float pixel = 2.f / float(height);
    const float halfWidth = float(width) * 0.5f * pixel;
    // Bands of rows side by side on the worker threads; the shapes and fills only read.
    constexpr int kBand = 16;
    engine::WorkerPool::ForEach((height + kBand - 1) / kBand, [&](int band) {
        for (int y = band * kBand; y < std::min(height, (band + 1) * kBand); ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows run from the top; shapes are drawn with y up.
                const engine::Vector2 p((float(x) + 0.5f) * pixel - halfWidth,
                                        1.f - (float(y) + 0.5f) * pixel);
                const float coverage = engine::Mathf::Clamp01(0.5f - shape(p) / pixel);
                if (coverage <= 0.f) continue;
                engine::Color c = fill(p);
                c.a *= coverage;
                engine::Texture::Encode(c, &rgba[(static_cast<size_t>(y) * stride + x) * 4]);
            }
        }
    });
    return std::make_shared<engine::Texture>(width, height, std::move(rgba));
}

std::shared_ptr<const engine::Sprite> EffectShapes::AsSprite(std::shared_ptr<engine::Texture> texture) {
    const engine::Vector2 size(float(texture->width()), float(texture->height()));
    // Rows run from the top, so the bottom of the image is v = 1.
    return std::make_shared<const engine::Sprite>(
        std::move(texture), engine::Rect(engine::Vector2(0, 1), engine::Vector2(1, 0)), size);
}

std::shared_ptr<const engine::Sprite> EffectShapes::PaintSprite(int size, const Distance& shape,
                                                                const Shade& shade) {
    return AsSprite(Paint(size, shape, shade));
}

float EffectShapes::ConvexPolygon(engine::Vector2 p, std::span<const engine::Vector2> corners) {
    // Either winding: the edges' normals are turned outward by the sign of the area.
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float outwardSign = area >= 0 ? 1.f : -1.f;
    // The largest signed distance to the edges' lines: exact inside and near the edges, which is
    // all the antialiasing needs.
    float d = -1e30f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const engine::Vector2 edge = b - a;
        const engine::Vector2 outward =
            engine::Mathf::Normalized(engine::Vector2(edge.y, -edge.x)) * outwardSign;
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

float EffectShapes::Circle(engine::Vector2 p, engine::Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float EffectShapes::Box(engine::Vector2 p, engine::Vector2 centre, engine::Vector2 halfSize) {
    const engine::Vector2 q = glm::abs(p - centre) - halfSize;
    return glm::length(glm::max(q, engine::Vector2(0))) + std::min(std::max(q.x, q.y), 0.f);
}

std::vector<engine::Vector2> EffectShapes::RegularPolygon(int sides, float radius, float firstAngle) {
    std::vector<engine::Vector2> corners;
    corners.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = firstAngle * engine::Mathf::Deg2Rad + kTwoPi * float(i) / float(sides);
        corners.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return corners;
}

float EffectShapes::Facets(engine::Vector2 p, std::span<const float> brightness, float firstAngle) {
    if (brightness.empty()) return 1.f;
    float a = std::atan2(p.y, p.x) - firstAngle * engine::Mathf::Deg2Rad;
    a = std::fmod(a + 2.f * kTwoPi, kTwoPi);
    const size_t sector =
        std::min(brightness.size() - 1, static_cast<size_t>(a / kTwoPi * float(brightness.size())));
    return brightness[sector];
}

}  // namespace Tindrel
