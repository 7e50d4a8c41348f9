#include "src/content/TankModelBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr float kBarrelY = TankModelBuilder::kBarrelHeight;
constexpr float kMuzzle = TankModelBuilder::kMuzzleReach;

// Parts placed and coloured, merged into one mesh at the end.
class Shape {
public:
    void Add(std::shared_ptr<engine::Mesh> mesh, const Vector3& position, const Color& color,
             const Vector3& eulerDegrees = Vector3(0), const Vector3& scale = Vector3(1)) {
        engine::Matrix4 m = glm::translate(engine::Matrix4(1.f), position);
        m *= glm::mat4_cast(engine::Quaternion(glm::radians(eulerDegrees)));
        m = glm::scale(m, scale);
        parts_.push_back({mesh.get(), m, color});
        meshes_.push_back(std::move(mesh));
    }
    // A round bar along +z from z0 to z1 (barrels, muzzles).
    void Bar(float radius, float x, float y, float z0, float z1, const Color& color, int segments = 8) {
        Add(MeshBuilder::Cylinder(radius, z1 - z0, segments), Vector3(x, y, (z0 + z1) / 2), color,
            Vector3(90, 0, 0));
    }
    void Box(const Vector3& size, const Vector3& position, const Color& color,
             const Vector3& eulerDegrees = Vector3(0)) {
        Add(MeshBuilder::Box(size), position, color, eulerDegrees);
    }
    // A pair of tracks at ±x, standing on the ground.
    void Tracks(float x, const Vector3& size, const Color& color) {
        for (float side : {-1.f, 1.f}) Box(size, Vector3(side * x, size.y / 2, 0), color);
    }
    std::shared_ptr<engine::Mesh> Merge() const { return MeshBuilder::Merge(parts_); }

private:
    std::vector<std::shared_ptr<engine::Mesh>> meshes_;  // keeps the parts alive until the merge
    std::vector<MeshBuilder::Part> parts_;
};

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

void ScoutBody(Shape& s, const CharacterDesign& d) {
    s.Tracks(0.62f, Vector3(0.36f, 0.42f, 2.1f), d.TrackColor());
    s.Box(Vector3(0.9f, 0.36f, 2.0f), Vector3(0, 0.45f, 0), Shade(d.BodyColor(), 0.75f));
    s.Box(Vector3(1.3f, 0.22f, 1.8f), Vector3(0, 0.74f, -0.05f), d.BodyColor());
    s.Add(MeshBuilder::Wedge(Vector3(1.3f, 0.22f, 0.35f)), Vector3(0, 0.74f, 1.02f), d.BodyColor());
    s.Box(Vector3(0.8f, 0.05f, 0.9f), Vector3(0, 0.875f, -0.1f), d.AccentColor());
}

void ScoutHead(Shape& s, const CharacterDesign& d) {
    s.Add(MeshBuilder::Cylinder(0.42f, 0.32f, 10), Vector3(0, 0.16f, 0), d.BodyColor());
    s.Add(MeshBuilder::Cylinder(0.16f, 0.08f, 8), Vector3(-0.12f, 0.36f, -0.1f), d.AccentColor());
    s.Bar(0.065f, 0, kBarrelY, 0.3f, kMuzzle - 0.1f, Shade(d.BodyColor(), 0.8f));
    s.Bar(0.09f, 0, kBarrelY, kMuzzle - 0.1f, kMuzzle, d.AccentColor());
}

void BrawlerBody(Shape& s, const CharacterDesign& d) {
    s.Tracks(0.66f, Vector3(0.42f, 0.5f, 2.2f), d.TrackColor());
    s.Box(Vector3(1.0f, 0.4f, 2.0f), Vector3(0, 0.5f, 0), Shade(d.BodyColor(), 0.75f));
    s.Box(Vector3(1.6f, 0.25f, 2.05f), Vector3(0, 0.775f, 0), d.BodyColor());
    s.Box(Vector3(1.5f, 0.18f, 0.2f), Vector3(0, 0.35f, 1.12f), d.AccentColor());
    for (float side : {-1.f, 1.f})
        s.Box(Vector3(0.2f, 0.15f, 0.12f), Vector3(side * 0.45f, 0.6f, -1.06f), d.AccentColor());
}

void BrawlerHead(Shape& s, const CharacterDesign& d) {
    s.Box(Vector3(0.95f, 0.38f, 0.95f), Vector3(0, 0.19f, 0), d.BodyColor());
    s.Box(Vector3(0.4f, 0.12f, 0.4f), Vector3(0, 0.44f, -0.12f), Shade(d.BodyColor(), 0.8f));
    s.Box(Vector3(0.6f, 0.26f, 0.18f), Vector3(0, kBarrelY, 0.55f), d.AccentColor());
    for (float side : {-1.f, 1.f})
        s.Bar(0.07f, side * 0.14f, kBarrelY, 0.6f, kMuzzle, Shade(d.BodyColor(), 0.6f));
}

void LancerBody(Shape& s, const CharacterDesign& d) {
    s.Tracks(0.6f, Vector3(0.3f, 0.38f, 2.3f), d.TrackColor());
    s.Box(Vector3(1.2f, 0.3f, 2.0f), Vector3(0, 0.5f, -0.1f), d.BodyColor());
    s.Add(MeshBuilder::Wedge(Vector3(1.2f, 0.3f, 0.5f)), Vector3(0, 0.5f, 1.15f), d.BodyColor());
    s.Box(Vector3(1.22f, 0.05f, 1.9f), Vector3(0, 0.6f, -0.1f), d.AccentColor());
    s.Box(Vector3(0.9f, 0.25f, 1.4f), Vector3(0, 0.775f, -0.2f), Shade(d.BodyColor(), 0.8f));
}

void LancerHead(Shape& s, const CharacterDesign& d) {
    s.Add(MeshBuilder::Cylinder(0.5f, 0.26f, 6), Vector3(0, 0.13f, 0), d.BodyColor());
    s.Box(Vector3(0.08f, 0.14f, 0.3f), Vector3(0.3f, 0.33f, -0.1f), d.AccentColor());
    s.Bar(0.05f, 0, kBarrelY, 0.2f, kMuzzle - 0.08f, Shade(d.BodyColor(), 0.7f), 6);
    s.Box(Vector3(0.16f, 0.1f, 0.08f), Vector3(0, kBarrelY, kMuzzle - 0.04f), d.AccentColor());
}

void TortoiseBody(Shape& s, const CharacterDesign& d) {
    s.Tracks(0.65f, Vector3(0.36f, 0.4f, 2.1f), d.TrackColor());
    for (float side : {-1.f, 1.f})
        s.Box(Vector3(0.08f, 0.3f, 2.1f), Vector3(side * 0.86f, 0.38f, 0), d.AccentColor());
    s.Box(Vector3(1.5f, 0.5f, 2.0f), Vector3(0, 0.65f, 0), d.BodyColor());
    s.Add(MeshBuilder::Wedge(Vector3(1.5f, 0.3f, 0.3f)), Vector3(0, 0.75f, 1.15f),
          Shade(d.BodyColor(), 0.8f));
}

void TortoiseHead(Shape& s, const CharacterDesign& d) {
    // The lower half of the dome sinks into the hull.
    s.Add(MeshBuilder::Sphere(0.55f, 1), Vector3(0), d.BodyColor(), Vector3(0), Vector3(1, 0.6f, 1));
    s.Add(MeshBuilder::Cylinder(0.6f, 0.06f, 12), Vector3(0, 0.03f, 0), d.AccentColor());
    s.Bar(0.11f, 0, kBarrelY, 0.4f, kMuzzle - 0.12f, Shade(d.BodyColor(), 0.6f));
    s.Bar(0.14f, 0, kBarrelY, kMuzzle - 0.12f, kMuzzle, d.AccentColor());
}

void HornetBody(Shape& s, const CharacterDesign& d) {
    s.Tracks(0.62f, Vector3(0.34f, 0.4f, 2.1f), d.TrackColor());
    s.Box(Vector3(1.1f, 0.35f, 1.7f), Vector3(0, 0.55f, -0.15f), d.BodyColor());
    s.Add(MeshBuilder::Wedge(Vector3(1.1f, 0.35f, 0.5f)), Vector3(0, 0.55f, 0.95f), d.BodyColor());
    s.Box(Vector3(0.7f, 0.18f, 1.0f), Vector3(0, 0.81f, -0.2f), Shade(d.BodyColor(), 0.75f));
    for (float side : {-1.f, 1.f})
        s.Box(Vector3(0.06f, 0.4f, 0.5f), Vector3(side * 0.45f, 0.95f, -0.85f), d.AccentColor(),
              Vector3(0, 0, side * 20));
}

void HornetHead(Shape& s, const CharacterDesign& d) {
    s.Add(MeshBuilder::Cone(0.48f, 0.3f, 0.3f, 5), Vector3(0, 0.15f, 0), d.BodyColor());
    for (float side : {-1.f, 1.f})
        s.Box(Vector3(0.14f, 0.14f, 0.5f), Vector3(side * 0.42f, 0.15f, 0.15f), d.AccentColor());
    s.Add(MeshBuilder::Cylinder(0.015f, 0.5f, 4), Vector3(-0.25f, 0.55f, -0.2f), d.TrackColor());
    s.Bar(0.06f, 0, kBarrelY, 0.3f, kMuzzle, d.AccentColor(), 6);
}

using Builder = void (*)(Shape&, const CharacterDesign&);

struct ModelParts {
    Builder body;
    Builder head;
};

// In TankModel order.
constexpr ModelParts kModels[] = {
    {ScoutBody, ScoutHead},       {BrawlerBody, BrawlerHead}, {LancerBody, LancerHead},
    {TortoiseBody, TortoiseHead}, {HornetBody, HornetHead},
};
static_assert(std::size(kModels) == kTankModelNames.size());

std::shared_ptr<engine::Mesh> Build(const CharacterDesign& design, Builder ModelParts::*part) {
    Shape shape;
    const auto index = static_cast<size_t>(design.Model());
    (index < std::size(kModels) ? kModels[index].*part : kModels[0].*part)(shape, design);
    return shape.Merge();
}

}  // namespace

std::shared_ptr<engine::Mesh> TankModelBuilder::Body(const CharacterDesign& design) {
    return Build(design, &ModelParts::body);
}

std::shared_ptr<engine::Mesh> TankModelBuilder::Head(const CharacterDesign& design) {
    return Build(design, &ModelParts::head);
}

}  // namespace Tindrel
