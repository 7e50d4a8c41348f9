#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteCover.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Signed distances (negative inside) in the icon's square, which spans -1..1 with y up.
float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }

float Box(Vector2 p, Vector2 c, Vector2 half, float round = 0) {
    const Vector2 q = glm::abs(p - c) - half + Vector2(round);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - round;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}

float Polygon(Vector2 p, const Vector2* v, int n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Vector2 Rotate(Vector2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Vector2(c * p.x - s * p.y, s * p.x + c * p.y);
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }

float Speaker(Vector2 p) {
    const Vector2 cone[4] = {{-0.62f, -0.22f}, {-0.62f, 0.22f}, {-0.02f, 0.62f}, {-0.02f, -0.62f}};
    return Union(Box(p, Vector2(-0.68f, 0), Vector2(0.16f, 0.22f), 0.04f), Polygon(p, cone, 4));
}

float Note(Vector2 p) {
    float d = Circle(p, Vector2(-0.3f, -0.5f), 0.24f);
    d = Union(d, Segment(p, Vector2(-0.08f, -0.5f), Vector2(-0.08f, 0.65f), 0.07f));
    d = Union(d, Segment(p, Vector2(-0.08f, 0.65f), Vector2(0.45f, 0.4f), 0.07f));
    d = Union(d, Segment(p, Vector2(0.45f, 0.4f), Vector2(0.45f, 0.05f), 0.07f));
    return d;
}

float IconDistance(Icon icon, Vector2 p) {
    switch (icon) {
        case Icon::Play: {
            const Vector2 v[3] = {{-0.38f, -0.62f}, {-0.38f, 0.62f}, {0.62f, 0}};
            return Polygon(p, v, 3) - 0.06f;
        }
        case Icon::Pause:
            return Union(Box(p, Vector2(-0.3f, 0), Vector2(0.14f, 0.6f), 0.05f),
                         Box(p, Vector2(0.3f, 0), Vector2(0.14f, 0.6f), 0.05f));
        case Icon::Close:
            return Union(Segment(p, Vector2(-0.55f, -0.55f), Vector2(0.55f, 0.55f), 0.13f),
                         Segment(p, Vector2(-0.55f, 0.55f), Vector2(0.55f, -0.55f), 0.13f));
        case Icon::Check:
            return Union(Segment(p, Vector2(-0.6f, 0.02f), Vector2(-0.18f, -0.42f), 0.13f),
                         Segment(p, Vector2(-0.18f, -0.42f), Vector2(0.62f, 0.45f), 0.13f));
        case Icon::Star: {
            Vector2 v[10];
            for (int i = 0; i < 10; ++i) {
                const float a = kPi * 0.5f + float(i) * kPi / 5.f;
                const float r = i % 2 == 0 ? 0.92f : 0.4f;
                v[i] = Vector2(std::cos(a) * r, std::sin(a) * r - 0.06f);
            }
            return Polygon(p, v, 10) - 0.03f;
        }
        case Icon::Gear: {
            float d = Circle(p, Vector2(0), 0.58f);
            for (int i = 0; i < 8; ++i)
                d = Union(
                    d, Box(Rotate(p, float(i) * kPi / 4.f), Vector2(0, 0.7f), Vector2(0.14f, 0.2f), 0.04f));
            return Subtract(d, Circle(p, Vector2(0), 0.24f));
        }
        case Icon::Trophy: {
            float cup = std::max(Circle(p, Vector2(0, 0.35f), 0.5f), p.y - 0.75f);
            cup = Union(cup, Box(p, Vector2(0, 0.62f), Vector2(0.5f, 0.13f)));
            float handles = Union(std::fabs(Circle(p, Vector2(-0.5f, 0.42f), 0.2f)) - 0.06f,
                                  std::fabs(Circle(p, Vector2(0.5f, 0.42f), 0.2f)) - 0.06f);
            float d = Union(cup, handles);
            d = Union(d, Box(p, Vector2(0, -0.3f), Vector2(0.09f, 0.25f)));
            d = Union(d, Box(p, Vector2(0, -0.68f), Vector2(0.4f, 0.12f), 0.05f));
            return d;
        }
        case Icon::Gift: {
            float d = Union(Box(p, Vector2(0, -0.3f), Vector2(0.6f, 0.45f), 0.05f),
                            Box(p, Vector2(0, 0.3f), Vector2(0.72f, 0.15f), 0.05f));
            d = Subtract(d, Box(p, Vector2(0, 0), Vector2(0.07f, 1.f)));
            d = Subtract(d, Box(p, Vector2(0, 0.1f), Vector2(1.f, 0.04f)));
            d = Union(d, std::fabs(Circle(p, Vector2(-0.22f, 0.66f), 0.17f)) - 0.07f);
            d = Union(d, std::fabs(Circle(p, Vector2(0.22f, 0.66f), 0.17f)) - 0.07f);
            return d;
        }
        case Icon::Home: {
            const Vector2 roof[3] = {{-0.85f, 0.05f}, {0.85f, 0.05f}, {0, 0.82f}};
            float d = Union(Polygon(p, roof, 3) - 0.04f, Box(p, Vector2(0, -0.38f), Vector2(0.56f, 0.45f)));
            return Subtract(d, Box(p, Vector2(0, -0.55f), Vector2(0.15f, 0.3f), 0.04f));
        }
        case Icon::Share: {
            const Vector2 a(0.45f, 0.55f), b(-0.45f, 0), c(0.45f, -0.55f);
            float d = Union(Circle(p, a, 0.22f), Union(Circle(p, b, 0.22f), Circle(p, c, 0.22f)));
            return Union(d, Union(Segment(p, a, b, 0.07f), Segment(p, b, c, 0.07f)));
        }
        case Icon::Sound: {
            float waves = Union(std::fabs(Circle(p, Vector2(-0.05f, 0), 0.38f)) - 0.07f,
                                std::fabs(Circle(p, Vector2(-0.05f, 0), 0.66f)) - 0.07f);
            waves = std::max(waves, std::max(0.12f - p.x, std::fabs(p.y) - 0.72f * (p.x + 0.05f)));
            return Union(Speaker(p), waves);
        }
        case Icon::SoundOff:
            return Union(Speaker(p), Union(Segment(p, Vector2(0.22f, -0.3f), Vector2(0.8f, 0.3f), 0.08f),
                                           Segment(p, Vector2(0.22f, 0.3f), Vector2(0.8f, -0.3f), 0.08f)));
        case Icon::Music:
            return Note(p);
        case Icon::MusicOff:
            return Union(Subtract(Note(p), Segment(p, Vector2(-0.8f, 0.8f), Vector2(0.8f, -0.8f), 0.16f)),
                         Segment(p, Vector2(-0.75f, 0.75f), Vector2(0.75f, -0.75f), 0.07f));
        case Icon::Lock: {
            float shackle = std::fabs(Circle(p, Vector2(0, 0.18f), 0.34f)) - 0.1f;
            shackle = std::max(shackle, 0.1f - p.y);
            shackle = Union(shackle, Union(Box(p, Vector2(-0.34f, 0.05f), Vector2(0.1f, 0.15f)),
                                           Box(p, Vector2(0.34f, 0.05f), Vector2(0.1f, 0.15f))));
            float d = Union(shackle, Box(p, Vector2(0, -0.35f), Vector2(0.55f, 0.42f), 0.08f));
            d = Subtract(d, Circle(p, Vector2(0, -0.28f), 0.11f));
            return Subtract(d, Box(p, Vector2(0, -0.48f), Vector2(0.05f, 0.14f)));
        }
        case Icon::Coin:
            return Subtract(Circle(p, Vector2(0), 0.9f), std::fabs(Circle(p, Vector2(0), 0.64f)) - 0.06f);
        case Icon::Heart: {
            const Vector2 tip[3] = {{-0.66f, 0.14f}, {0.66f, 0.14f}, {0, -0.76f}};
            return Union(
                Union(Circle(p, Vector2(-0.33f, 0.28f), 0.37f), Circle(p, Vector2(0.33f, 0.28f), 0.37f)),
                Polygon(p, tip, 3));
        }
        case Icon::Leaderboard:
            return Union(Box(p, Vector2(-0.55f, -0.35f), Vector2(0.2f, 0.35f), 0.04f),
                         Union(Box(p, Vector2(0, -0.1f), Vector2(0.2f, 0.6f), 0.04f),
                               Box(p, Vector2(0.55f, -0.45f), Vector2(0.2f, 0.25f), 0.04f)));
        case Icon::Plus:
            return Union(Box(p, Vector2(0), Vector2(0.65f, 0.14f), 0.05f),
                         Box(p, Vector2(0), Vector2(0.14f, 0.65f), 0.05f));
        case Icon::Shield: {
            const Vector2 v[5] = {{-0.65f, 0.6f}, {0, 0.82f}, {0.65f, 0.6f}, {0.52f, -0.3f}, {0, -0.85f}};
            const Vector2 w[3] = {{0.52f, -0.3f}, {-0.52f, -0.3f}, {-0.65f, 0.6f}};
            return Union(Polygon(p, v, 5), Polygon(p, w, 3)) - 0.03f;
        }
        case Icon::Tank: {
            float d = Box(p, Vector2(0, -0.32f), Vector2(0.78f, 0.2f), 0.16f);
            d = Union(d, Box(p, Vector2(-0.12f, 0.06f), Vector2(0.36f, 0.17f), 0.1f));
            d = Union(d, Box(p, Vector2(0.5f, 0.1f), Vector2(0.38f, 0.06f), 0.03f));
            for (int i = 0; i < 4; ++i)
                d = Subtract(d, Circle(p, Vector2(-0.54f + 0.36f * float(i), -0.32f), 0.08f));
            return d;
        }
        case Icon::Count:
            break;
    }
    return 1.f;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// White pixels whose alpha is the coverage of the shape; distance(x, y) in pixels, y up from the
// bottom row, sampled at pixel centres.
// A shape the same mirrored left to right and top to bottom (its distance takes the offset from the
// middle, which mirroring negates exactly) is worked out for one quarter and copied to the others.
enum class Symmetry { None, Mirrored };

template <class Distance>
std::shared_ptr<Texture> Rasterize(int w, int h, Distance distance, Symmetry symmetry = Symmetry::None) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    const bool mirrored = symmetry == Symmetry::Mirrored;
    const int rows = mirrored ? (h + 1) / 2 : h;
    const int columns = mirrored ? (w + 1) / 2 : w;
    const auto set = [&](int row, int x, uint8_t alpha) {
        rgba[(static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] = alpha;
    };
    // Bands of rows side by side on the worker threads: the shapes were a sixth of the start-up.
    constexpr int kBand = 16;
    WorkerPool::ForEach((rows + kBand - 1) / kBand, [&](int band) {
        for (int row = band * kBand; row < std::min(rows, (band + 1) * kBand); ++row) {
            for (int x = 0; x < columns; ++x) {
                const uint8_t alpha = ToByte(0.5f - distance(float(x) + 0.5f, float(h - 1 - row) + 0.5f));
                set(row, x, alpha);
                if (!mirrored) continue;
                set(row, w - 1 - x, alpha);
                set(h - 1 - row, x, alpha);
                set(h - 1 - row, w - 1 - x, alpha);
            }
        }
    });
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<Texture> texture, Vector4 border = Vector4(0),
                                         float pixelsPerUnit = 1.f) {
    const Vector2 size(float(texture->width()), float(texture->height()));
    // Rows run from the top, so the bottom of the image is v = 1.
    const Rect uv(Vector2(0, 1), Vector2(1, 0));
    auto sprite = std::make_shared<Sprite>(texture, uv, size, border, pixelsPerUnit);
    // The factory's pictures never change once made; a sliced one is drawn by its nine parts instead.
    if (!sprite->hasBorder()) sprite->SetCover(SpriteCover::Of(*texture, uv));
    return sprite;
}

// A square icon-sized shape from a distance in -1..1 units.
template <class Distance>
std::shared_ptr<const Sprite> SquareShape(Distance distance, Symmetry symmetry = Symmetry::None) {
    constexpr int n = SpriteFactory::kIconPixels;
    constexpr float half = n * 0.5f;
    return MakeSprite(Rasterize(
        n, n,
        [&](float x, float y) { return distance(Vector2((x - half) / half, (y - half) / half)) * half; },
        symmetry));
}

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

template <class Make>
std::shared_ptr<const Sprite> Cached(const std::string& key, Make make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

std::shared_ptr<const Sprite> RoundedShape(float radius, float thickness) {
    const float ppu = SpriteFactory::kSlicedPixelsPerUnit;
    const int r = std::max(1, static_cast<int>(std::ceil(radius * ppu)));
    const int border = r + 1;
    const int size = border * 2 + 2;
    const float t = thickness * ppu;
    auto texture = Rasterize(
        size, size,
        [&](float x, float y) {
            const Vector2 p(x - size * 0.5f, y - size * 0.5f);
            const float d = Box(p, Vector2(0), Vector2(size * 0.5f - 0.5f), float(r));
            return t > 0 ? std::max(d, -(d + t)) : d;
        },
        Symmetry::Mirrored);
    return MakeSprite(std::move(texture), Vector4(float(border)), ppu);
}

}  // namespace

std::shared_ptr<const Sprite> SpriteFactory::White() {
    return Cached("white", [] { return MakeSprite(std::make_shared<Texture>(4, 4, Color::White())); });
}

std::shared_ptr<const Sprite> SpriteFactory::RoundedRect(float radius) {
    return Cached("rounded:" + std::to_string(radius), [&] { return RoundedShape(radius, 0); });
}

std::shared_ptr<const Sprite> SpriteFactory::RoundedFrame(float radius, float thickness) {
    return Cached("frame:" + std::to_string(radius) + ":" + std::to_string(thickness),
                  [&] { return RoundedShape(radius, thickness); });
}

std::shared_ptr<const Sprite> SpriteFactory::Circle() {
    return Cached("circle", [] {
        return SquareShape([](Vector2 p) { return glm::length(p) - (1.f - 1.5f / (kIconPixels * 0.5f)); },
                           Symmetry::Mirrored);
    });
}

std::shared_ptr<const Sprite> SpriteFactory::Ring(float thickness) {
    return Cached("ring:" + std::to_string(thickness), [&] {
        const float outer = 1.f - 1.5f / (kIconPixels * 0.5f);
        const float t = std::clamp(thickness, 0.01f, 1.f) * outer;
        return SquareShape(
            [=](Vector2 p) { return std::fabs(glm::length(p) - (outer - t * 0.5f)) - t * 0.5f; },
            Symmetry::Mirrored);
    });
}

std::shared_ptr<const Sprite> SpriteFactory::SoftCircle() {
    return Cached("soft", [] {
        constexpr int n = kIconPixels;
        auto texture = std::make_shared<Texture>(n, n, Color(1, 1, 1, 0));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const Vector2 p((float(x) + 0.5f) / (n * 0.5f) - 1.f, (float(y) + 0.5f) / (n * 0.5f) - 1.f);
                const float f = std::clamp(1.f - glm::length(p), 0.f, 1.f);
                texture->SetPixel(x, y, Color(1, 1, 1, f * f * (3.f - 2.f * f)));
            }
        }
        return MakeSprite(std::move(texture));
    });
}

std::shared_ptr<const Sprite> SpriteFactory::Arrow(ArrowDirection direction) {
    return Cached("arrow:" + std::to_string(static_cast<int>(direction)), [&] {
        const float turn = float(static_cast<int>(direction)) * kPi * 0.5f;
        return SquareShape([=](Vector2 q) {
            const Vector2 p = Rotate(q, -turn);
            const Vector2 head[3] = {{0.05f, -0.62f}, {0.8f, 0}, {0.05f, 0.62f}};
            return Union(Polygon(p, head, 3) - 0.04f,
                         Box(p, Vector2(-0.35f, 0), Vector2(0.45f, 0.17f), 0.05f));
        });
    });
}

std::shared_ptr<const Sprite> SpriteFactory::GetIcon(Icon icon) {
    return Cached("icon:" + std::to_string(static_cast<int>(icon)),
                  [&] { return SquareShape([=](Vector2 p) { return IconDistance(icon, p); }); });
}

std::shared_ptr<const Sprite> SpriteFactory::VerticalGradient(Color top, Color bottom) {
    const std::string key = "gradient:" + std::to_string(top.r) + "," + std::to_string(top.g) + "," +
                            std::to_string(top.b) + "," + std::to_string(top.a) + ":" +
                            std::to_string(bottom.r) + "," + std::to_string(bottom.g) + "," +
                            std::to_string(bottom.b) + "," + std::to_string(bottom.a);
    return Cached(key, [&] {
        constexpr int h = 256;
        auto texture = std::make_shared<Texture>(4, h, top);
        for (int y = 0; y < h; ++y) {
            const float t = float(y) / float(h - 1);
            const Color c(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t);
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
        }
        return MakeSprite(std::move(texture));
    });
}

float SpriteFactory::AlphaAt(const Sprite& sprite, Vector2 normalized) {
    const Texture* t = sprite.texture();
    if (!t) return 1.f;
    const Vector2 uv = sprite.uv().PointAt(normalized);
    const int x = std::clamp(static_cast<int>(uv.x * float(t->width())), 0, t->width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * float(t->height())), 0, t->height() - 1);
    return t->GetPixel(x, y).a;
}

}  // namespace engine
