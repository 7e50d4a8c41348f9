#pragma once

// Conversions between the engine's glm types and Bullet's. Internal to engine/physics: Bullet's
// headers stay out of the public headers.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "engine/math/Vector.h"

namespace engine::BulletMath {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Quaternion& q, const Vector3& p) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// A rotation from a caller's quaternion: normalised, and no rotation for a zero or broken one.
inline Quaternion UnitOrIdentity(const Quaternion& q) {
    const float len = glm::length(q);
    return len > 1e-6f && std::isfinite(len) ? q / len : Quaternion(1, 0, 0, 0);
}

}  // namespace engine::BulletMath
