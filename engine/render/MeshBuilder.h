#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural low-poly shapes, centred on the origin, flat-shaded, in one vertex colour (white by
// default, so the material's colour shows as it is).
class MeshBuilder {
public:
    struct Part {
        const Mesh* mesh = nullptr;
        Matrix4 transform{1.f};
        Color color = Color::White();  // multiplies the part's vertex colours
    };

    static std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color = Color::White());
    // Axis along y; `segments` sides around (at least 3).
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12,
                                          const Color& color = Color::White());
    // A cylinder with different end radii; a top radius of 0 gives a cone (pines, spikes).
    static std::shared_ptr<Mesh> Cone(float bottomRadius, float topRadius, float height, int segments = 12,
                                      const Color& color = Color::White());
    // A ramp: full height at -z, sloping down to the bottom at +z; size is the box around it.
    static std::shared_ptr<Mesh> Wedge(const Vector3& size, const Color& color = Color::White());
    // An icosahedron split `subdivisions` times (0..4) and pushed onto the sphere.
    static std::shared_ptr<Mesh> Sphere(float radius, int subdivisions = 1,
                                        const Color& color = Color::White());
    // Facing up (+y), size.x by size.y along x and z, in cells per side.
    static std::shared_ptr<Mesh> Plane(const Vector2& size, int cells = 1,
                                       const Color& color = Color::White());
    // One mesh out of several, each moved by its transform and tinted by its colour.
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts);
};

}  // namespace engine
