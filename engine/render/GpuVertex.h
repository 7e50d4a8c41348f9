#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// The vertex layout every 3D draw shares (meshes and the per-frame particle and trail geometry).
struct GpuVertex {
    Vector3 position;
    Vector3 normal;
    uint8_t color[4];
    Vector2 uv;

    void SetColor(const Color& c);
    // Points attributes 0..3 of the bound vertex array at the bound buffer.
    static void SetupAttributes();
};

}  // namespace engine
