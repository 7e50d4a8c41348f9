#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GpuVertex.h"

namespace engine {

// Geometry rebuilt every frame (particles, trails), already in world space. The arrays keep their
// capacity, so steady frames allocate nothing.
class DynamicGeometry {
public:
    DynamicGeometry() = default;
    DynamicGeometry(const DynamicGeometry&) = delete;
    DynamicGeometry& operator=(const DynamicGeometry&) = delete;
    ~DynamicGeometry();

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    uint32_t AddVertex(const GpuVertex& v) {
        vertices_.push_back(v);
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    size_t indexCount() const { return indices_.size(); }

    // Uploads everything added since Clear and binds it for drawing.
    void UploadAndBind();
    void DrawRange(size_t firstIndex, size_t count) const;

private:
    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, generation_ = 0;
};

}  // namespace engine
