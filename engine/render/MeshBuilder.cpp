/*
 * Computes the triangles of simple solids on the CPU and returns each as a new mesh. The shape
 * methods pass corner points to Mesh::AddFlatTriangle and AddFlatQuad, where the order of the
 * corners decides which way a face points. Merge instead copies finished meshes into common
 * arrays, with their transforms and tints baked in, and sets those on the result at the end.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    // Corners named by sign: n = negative, p = positive, in x y z order.
    const Vector3 nnn(-h.x, -h.y, -h.z), pnn(h.x, -h.y, -h.z), npn(-h.x, h.y, -h.z), ppn(h.x, h.y, -h.z);
    const Vector3 nnp(-h.x, -h.y, h.z), pnp(h.x, -h.y, h.z), npp(-h.x, h.y, h.z), ppp(h.x, h.y, h.z);
    // Here b - a runs along +x and c - a leans toward +y, so their cross product points to +z.
    // Swapping two corners would turn the face inward.
    mesh->AddFlatQuad(nnp, pnp, ppp, npp, color);  // +z
    mesh->AddFlatQuad(pnn, nnn, npn, ppn, color);  // -z
    mesh->AddFlatQuad(pnp, pnn, ppn, ppp, color);  // +x
    mesh->AddFlatQuad(nnn, nnp, npp, npn, color);  // -x
    mesh->AddFlatQuad(npp, ppp, ppn, npn, color);  // +y
    mesh->AddFlatQuad(nnn, pnn, pnp, nnp, color);  // -y
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, const Color& color) {
    return Cone(radius, radius, height, segments, color);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float bottomRadius, float topRadius, float height, int segments,
                                        const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    auto ring = [&](float r, float y, int i) {
        // The modulo ends the last side on the very point where the first began: with 12 segments,
        // i = 12 gives angle 0 again, not a rounded full turn, so no hairline gap opens.
        const float a = 2.f * 3.14159265f * float(i % segments) / float(segments);
        return Vector3(std::cos(a) * r, y, std::sin(a) * r);
    };
    const Vector3 bottom(0, y0, 0), top(0, y1, 0);
    for (int i = 0; i < segments; ++i) {
        const Vector3 b0 = ring(bottomRadius, y0, i), b1 = ring(bottomRadius, y0, i + 1);
        const Vector3 t0 = ring(topRadius, y1, i), t1 = ring(topRadius, y1, i + 1);
        // Angles grow from +x toward +z, so b1, b0, t0, t1 winds with the normal outward.
        if (topRadius > 0)
            mesh->AddFlatQuad(b1, b0, t0, t1, color);
        else
            mesh->AddFlatTriangle(b1, b0, top, color);
        // An end of radius 0 would give cap triangles without area, so it gets none. The two fans
        // run in opposite directions, which makes one face up and the other down.
        if (topRadius > 0) mesh->AddFlatTriangle(top, t1, t0, color);
        if (bottomRadius > 0) mesh->AddFlatTriangle(bottom, b0, b1, color);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Wedge(const Vector3& size, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    const Vector3 nnn(-h.x, -h.y, -h.z), pnn(h.x, -h.y, -h.z), npn(-h.x, h.y, -h.z), ppn(h.x, h.y, -h.z);
    const Vector3 nnp(-h.x, -h.y, h.z), pnp(h.x, -h.y, h.z);
    mesh->AddFlatQuad(pnn, nnn, npn, ppn, color);  // back, full height
    mesh->AddFlatQuad(nnn, pnn, pnp, nnp, color);  // bottom
    // Joins the bottom edge at +z to the top edge at -z, taking the place of both a front and a
    // top face.
    mesh->AddFlatQuad(nnp, pnp, ppn, npn, color);  // slope
    mesh->AddFlatTriangle(pnp, pnn, ppn, color);   // +x side
    mesh->AddFlatTriangle(nnn, nnp, npn, color);   // -x side
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int subdivisions, const Color& color) {
    // Each pass turns one face into four: 20 become 80 after one pass and 5120 after four, where
    // the clamp stops the growth.
    subdivisions = std::clamp(subdivisions, 0, 4);
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : points) p = glm::normalize(p);
    std::vector<uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                   4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                   6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Neighbouring faces walk their common edge in opposite directions. Sorting the pair
            // lets (3, 7) and (7, 3) find the same midpoint, so it is stored once per pass.
            const auto key = std::minmax(a, b);
            auto it = middles.find(key);
            if (it != middles.end()) return it->second;
            // Normalising lifts the midpoint from the chord onto the unit sphere; the radius is
            // applied only when the mesh is filled.
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<uint32_t>(points.size() - 1);
            middles.emplace(key, index);
            return index;
        };
        std::vector<uint32_t> finer;
        finer.reserve(faces.size() * 4);
        for (size_t f = 0; f < faces.size(); f += 3) {
            const uint32_t a = faces[f], b = faces[f + 1], c = faces[f + 2];
            const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto mesh = std::make_shared<Mesh>();
    for (size_t f = 0; f < faces.size(); f += 3)
        mesh->AddFlatTriangle(points[faces[f]] * radius, points[faces[f + 1]] * radius,
                              points[faces[f + 2]] * radius, color);
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(const Vector2& size, int cells, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    cells = std::max(1, cells);
    const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
    const float dx = size.x / float(cells), dz = size.y / float(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // A size.x of 10 in 4 cells gives x0 = -5 and dx = 2.5, so the first cell spans -5 to
            // -2.5.
            const float xa = x0 + dx * float(i), xb = xa + dx, za = z0 + dz * float(j), zb = za + dz;
            mesh->AddFlatQuad({xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za}, color);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<Part>& parts) {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // A part's indices count from its own first vertex. After a part of 24 vertices, index 3
        // of the next becomes 27.
        const auto base = static_cast<uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale. It
        // can change their length, hence the normalising below.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            vertices.push_back(Vector3(part.transform * Vector4(m.vertices()[i], 1.f)));
            // Defaults fill in for empty arrays, so the merged arrays keep one entry per vertex
            // when only some parts have the data.
            const Vector3 n = m.normals().empty() ? Vector3(0, 1, 0) : m.normals()[i];
            normals.push_back(Mathf::Normalized(normalMatrix * n));
            colors.push_back((m.colors().empty() ? Color::White() : m.colors()[i]) * part.color);
            uv.push_back(m.uv().empty() ? Vector2(0) : m.uv()[i]);
        }
        for (uint32_t index : m.triangles()) triangles.push_back(base + index);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace engine
