#include "engine/render/Mesh.h"

#include <atomic>
#include <cstdio>

#include "engine/render/Gl.h"
#include "engine/render/GpuVertex.h"
#include "engine/render/InstanceAttributes.h"

namespace engine {

namespace {
uint32_t NextMeshId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& o)
    : vertices_(o.vertices_),
      normals_(o.normals_),
      colors_(o.colors_),
      uv_(o.uv_),
      triangles_(o.triangles_),
      bounds_(o.bounds_),
      id_(NextMeshId()),
      valid_(o.valid_) {}

Mesh::~Mesh() { ReleaseGl(); }

void Mesh::ReleaseGl() {
    if (vao_ && Gl::Owns(generation_)) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
    vao_ = vbo_ = ebo_ = 0;
}

void Mesh::Changed() {
    dirty_ = true;
    std::string ignored;
    valid_ = Validate(ignored);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Changed();
}
void Mesh::SetUv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}
void Mesh::SetTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Changed();
}

void Mesh::AddFlatTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    // Keep the optional arrays in step with the vertices before appending.
    const size_t n = vertices_.size();
    normals_.resize(n, Vector3(0, 1, 0));
    colors_.resize(n, Color::White());
    uv_.resize(n, Vector2(0));
    const Vector3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    const Vector3 normal = length > 0 ? cross / length : Vector3(0, 1, 0);
    const Vector3 corners[3] = {a, b, c};
    const Vector2 uvs[3] = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)};
    for (int i = 0; i < 3; ++i) {
        triangles_.push_back(static_cast<uint32_t>(vertices_.size()));
        vertices_.push_back(corners[i]);
        normals_.push_back(normal);
        colors_.push_back(color);
        uv_.push_back(uvs[i]);
    }
    if (n == 0) bounds_.SetMinMax(a, a);
    for (const Vector3& p : corners) bounds_.Encapsulate(p);
    dirty_ = true;
}

void Mesh::AddFlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Color& color) {
    AddFlatTriangle(a, b, c, color);
    AddFlatTriangle(a, c, d, color);
}

void Mesh::Tint(const Color& color) {
    colors_.resize(vertices_.size(), Color::White());
    for (Color& c : colors_) c = c * color;
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    bounds_ = Bounds();
    if (vertices_.empty()) return;
    bounds_.SetMinMax(vertices_[0], vertices_[0]);
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

bool Mesh::Validate(std::string& error) const {
    const size_t n = vertices_.size();
    auto sized = [n](size_t count) { return count == 0 || count == n; };
    if (!sized(normals_.size()) || !sized(colors_.size()) || !sized(uv_.size())) {
        error = "normals, colours and uv must be empty or one per vertex";
        return false;
    }
    if (triangles_.size() % 3 != 0) {
        error = "the index count is not a multiple of three";
        return false;
    }
    for (uint32_t i : triangles_) {
        if (i >= n) {
            error = "an index points past the last vertex";
            return false;
        }
    }
    return true;
}

int Mesh::BindForDraw() {
    if (!Gl::ready() || !valid_ || triangles_.empty()) return 0;
    if (vao_ && !Gl::Owns(generation_)) vao_ = vbo_ = ebo_ = 0;  // made under a context that is gone
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        generation_ = Gl::generation();
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        GpuVertex::SetupAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        InstanceAttributes::Enable();
        dirty_ = true;
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        std::vector<GpuVertex> data(vertices_.size());
        for (size_t i = 0; i < data.size(); ++i) {
            data[i].position = vertices_[i];
            data[i].normal = normals_.empty() ? Vector3(0, 1, 0) : normals_[i];
            data[i].SetColor(colors_.empty() ? Color::White() : colors_[i]);
            data[i].uv = uv_.empty() ? Vector2(0) : uv_[i];
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(uint32_t)),
                     triangles_.data(), GL_STATIC_DRAW);
        uploadedIndices_ = static_cast<int>(triangles_.size());
        dirty_ = false;
    }
    return uploadedIndices_;
}

}  // namespace engine
