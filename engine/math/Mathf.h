#pragma once

#include "engine/math/Vector.h"

namespace engine::Mathf {

constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

// a + (b - a) * t with t clamped to 0..1 first.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float MoveTowards(float current, float target, float maxDelta);

// Rounds halves to the even neighbour.
float RoundToEven(float v);

// Critically damped spring toward target; velocity carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);

// Rotation by Euler angles in degrees, applied z, then x, then y (yaw last).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
// Euler angles in degrees (each 0..360) of a rotation, inverse of Euler.
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+z) is the direction and whose up is as close to up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
float Angle(const Vector3& a, const Vector3& b);
// Signed angle in degrees from a to b around axis.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);

// Unit vector, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

inline Vector3 Forward(const Quaternion& q) { return q * Vector3(0, 0, 1); }
inline Vector3 Right(const Quaternion& q) { return q * Vector3(1, 0, 0); }
inline Vector3 Up(const Quaternion& q) { return q * Vector3(0, 1, 0); }

}  // namespace engine::Mathf
