#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const Matrix4& m, const Vector3& localCenter, const Vector3& localExtents) {
    // Arvo's method: the world extents are the absolute matrix times the local extents.
    Bounds b;
    b.center = Vector3(m * Vector4(localCenter, 1.f));
    for (int i = 0; i < 3; ++i) {
        float e = 0;
        for (int j = 0; j < 3; ++j) e += std::fabs(m[j][i]) * localExtents[j];
        b.extents[i] = e;
    }
    return b;
}

namespace Mathf {

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float RoundToEven(float v) { return std::nearbyint(v); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

static float Wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0) d += 360.f;
    return d;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of yaw * pitch * roll (y, x, z).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = Clamp(-m[2][1], -1.f, 1.f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}
Vector2 Normalized(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-5f)
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 0.999999f ? 0.f : 2.f * std::acos(Clamp(d, 0.f, 1.f)) * Rad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denom = glm::length(a) * glm::length(b);
    if (denom < 1e-12f) return 0;
    return std::acos(Clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * Rad2Deg;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    const float angle = Angle(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace Mathf
}  // namespace engine
