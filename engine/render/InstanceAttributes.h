#pragma once

#include <cstddef>

#include "engine/math/Vector.h"

namespace engine {

// Per-object data of an instanced draw, as attributes 4..11 of every mesh's vertex array.
class InstanceAttributes {
public:
    // The model matrix, the normal matrix and whether the object receives shadows.
    struct Data {
        float model[16];
        float normal[9];
        float receiveShadows;

        void Set(const Matrix4& model, bool receiveShadows);
    };

    static constexpr unsigned kFirst = 4;
    static constexpr unsigned kCount = 8;
    // Turns the instance attributes on (divisor 1) in the bound vertex array.
    static void Enable();
    // Points them at instance `first` of the bound instance buffer.
    static void Point(size_t first);
    // Values used where the arrays are off (per-frame geometry already in world space).
    static void SetIdentity();
};

}  // namespace engine
