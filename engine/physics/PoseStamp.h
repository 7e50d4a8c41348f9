#pragma once

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// True when the object's world pose may have changed after the stamp: its transform or an
// ancestor's took a newer change stamp. Walks the parent chain, so it costs a few loads per level.
inline bool MovedSince(const SceneObject& object, uint64_t stamp) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->transform().changeStamp() > stamp) return true;
    return false;
}

}  // namespace engine
