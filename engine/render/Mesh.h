#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Triangles with per-vertex normals, colours and texture coordinates. The low-poly look comes from
// flat triangles: AddFlatTriangle gives each face its own vertices and face normal. Uploaded to
// OpenGL on first draw after a change.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // Each array is either empty (a default: up normal, white, uv 0) or one entry per vertex.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return triangles_.size() / 3; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetColors(std::vector<Color> c);
    void SetUv(std::vector<Vector2> uv);
    // Indices three per triangle, wound so that cross(b - a, c - a) points out of the front face.
    void SetTriangles(std::vector<uint32_t> t);
    void Clear();

    // A triangle with its own vertices and its face normal cross(b - a, c - a).
    void AddFlatTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);
    // Two flat triangles a-b-c and a-c-d (one face when the four lie in a plane).
    void AddFlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                     const Color& color);
    // Every colour multiplied by this one (filling in white first).
    void Tint(const Color& color);

    // Local box around the vertices, kept up to date by the setters.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Checks array lengths and index ranges; false with a reason.
    bool Validate(std::string& error) const;

    // A number unique to this mesh, for batching and a stable draw order.
    uint32_t id() const { return id_; }

    // Uploads when changed and binds the vertex array; answers the index count (0: nothing to draw).
    int BindForDraw();

private:
    void Changed();
    void ReleaseGl();

    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint32_t id_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, generation_ = 0;
    int uploadedIndices_ = 0;
    bool dirty_ = true;
    bool valid_ = true;
};

}  // namespace engine
