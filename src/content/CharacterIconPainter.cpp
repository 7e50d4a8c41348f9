#include "src/content/CharacterIconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/WorkerPool.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector3;

constexpr float kYawDegrees = 35;    // the tank's front, toward the viewer, turned to their right
constexpr float kPitchDegrees = 25;  // seen from above
constexpr float kFill = 0.86f;       // of the icon the model may take up
constexpr float kAmbient = 0.45f;
const Vector3 kLight = glm::normalize(Vector3(-0.35f, 0.8f, 0.5f));  // in view space, toward the light
const Color kOutline(0.08f, 0.09f, 0.13f, 0.7f);

struct ViewVertex {
    Vector3 position;  // x right, y up, z toward the viewer
    Color color;
};

struct Canvas {
    int size;
    std::vector<Color> color;
    std::vector<float> depth;
    explicit Canvas(int s)
        : size(s),
          color(static_cast<size_t>(s * s), Color::Clear()),
          depth(static_cast<size_t>(s * s), -std::numeric_limits<float>::infinity()) {}
};

void AddMesh(const engine::Mesh& mesh, const engine::Matrix4& view, const Color& material,
             std::vector<ViewVertex>& out) {
    const std::vector<uint32_t>& triangles = mesh.triangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector3 p[3];
        Color c[3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = triangles[i + static_cast<size_t>(k)];
            p[k] = Vector3(view * engine::Vector4(mesh.vertices()[index], 1));
            c[k] = (mesh.colors().empty() ? Color::White() : mesh.colors()[index]) * material;
        }
        const Vector3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (faceNormal.z <= 0) continue;  // facing away
        const float light =
            kAmbient + (1 - kAmbient) * std::max(0.f, glm::dot(glm::normalize(faceNormal), kLight));
        for (int k = 0; k < 3; ++k)
            out.push_back({p[k], Color(c[k].r * light, c[k].g * light, c[k].b * light, 1)});
    }
}

float Edge(const Vector3& a, const Vector3& b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Rows rowBegin..rowEnd-1 only, so bands of rows can be filled side by side: each pixel still meets
// the triangles in their order.
void Fill(Canvas& canvas, const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int rowBegin,
          int rowEnd) {
    const float area = Edge(a.position, b.position, c.position.x, c.position.y);
    if (std::fabs(area) < 1e-9f) return;
    const int x0 =
        std::max(0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
    const int x1 = std::min(
        canvas.size - 1, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
    const int y0 = std::max(
        rowBegin, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
    const int y1 = std::min(
        rowEnd - 1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float wa = Edge(b.position, c.position, px, py) / area;
            const float wb = Edge(c.position, a.position, px, py) / area;
            const float wc = 1 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float z = wa * a.position.z + wb * b.position.z + wc * c.position.z;
            const auto index = static_cast<size_t>(y * canvas.size + x);
            if (z <= canvas.depth[index]) continue;
            canvas.depth[index] = z;
            // Flat faces: every vertex of a triangle carries the same light, so blending colours is enough.
            canvas.color[index] = Color(wa * a.color.r + wb * b.color.r + wc * c.color.r,
                                        wa * a.color.g + wb * b.color.g + wc * c.color.g,
                                        wa * a.color.b + wb * b.color.b + wc * c.color.b, 1);
        }
}

// Clear pixels next to painted ones become the outline.
void Outline(Canvas& canvas) {
    const std::vector<Color> painted = canvas.color;
    const int n = canvas.size;
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && painted[static_cast<size_t>(y * n + x)].a > 0;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)))
                canvas.color[static_cast<size_t>(y * n + x)] = kOutline;
}

}  // namespace

std::shared_ptr<const engine::Sprite> CharacterIconPainter::Paint(const engine::Mesh& body,
                                                                  const engine::Mesh& head, float headHeight,
                                                                  const Color& material, int size) {
    size = std::max(size, 8);
    engine::Matrix4 view = glm::rotate(engine::Matrix4(1.f), glm::radians(kPitchDegrees), Vector3(1, 0, 0));
    view = glm::rotate(view, glm::radians(kYawDegrees), Vector3(0, 1, 0));
    std::vector<ViewVertex> vertices;
    AddMesh(body, view, material, vertices);
    AddMesh(head, glm::translate(view, Vector3(0, headHeight, 0)), material, vertices);

    Canvas canvas(size);
    if (!vertices.empty()) {
        Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const ViewVertex& v : vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
        const float scale = kFill * static_cast<float>(size) / extent;
        const Vector3 centre = (lo + hi) * 0.5f;
        const float half = static_cast<float>(size) * 0.5f;
        for (ViewVertex& v : vertices) {
            // Pixel rows run from the top.
            v.position = Vector3(half + (v.position.x - centre.x) * scale,
                                 half - (v.position.y - centre.y) * scale, v.position.z);
        }
        // Bands of rows side by side on the worker threads: the icons were a fiftieth of the start-up.
        constexpr int kBand = 16;
        engine::WorkerPool::ForEach((size + kBand - 1) / kBand, [&](int band) {
            const int rowBegin = band * kBand, rowEnd = std::min(size, rowBegin + kBand);
            for (size_t i = 0; i + 2 < vertices.size(); i += 3)
                Fill(canvas, vertices[i], vertices[i + 1], vertices[i + 2], rowBegin, rowEnd);
        });
        Outline(canvas);
    }

    auto texture = std::make_shared<engine::Texture>(size, size, Color::Clear());
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    for (size_t i = 0; i < canvas.color.size(); ++i) {
        const Color& c = canvas.color[i];
        rgba[i * 4 + 0] = byte(c.r);
        rgba[i * 4 + 1] = byte(c.g);
        rgba[i * 4 + 2] = byte(c.b);
        rgba[i * 4 + 3] = byte(c.a);
    }
    texture->SetPixels(rgba.data(), rgba.size());
    const auto pixels = static_cast<float>(size);
    return std::make_shared<const engine::Sprite>(
        texture, engine::Rect(engine::Vector2(0), engine::Vector2(1)), engine::Vector2(pixels, pixels));
}

}  // namespace Tindrel
