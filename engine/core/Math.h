#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Axes of the world: y is up, the ground is the x-z plane, and forward is +z.
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

// Euler angles in degrees. The fixed order: a rotation of (x, y, z) turns about z first, then
// about x, then about y (q = qy * qx * qz). EulerFromQuaternion returns each angle in [0, 360).
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

// The rotation that turns +z to `forward` with y kept as near to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

// Zero for a zero-length vector, never NaN.
inline Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector3(0.0f);
}
inline Vector2 SafeNormalize(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector2(0.0f);
}

// A degree angle wrapped to [0, 360).
float Repeat360(float degrees);

// a + (b - a) * t with t clamped to [0, 1].
float LerpClamped(float a, float b, float t);
Vector3 LerpClamped(const Vector3& a, const Vector3& b, float t);

// Whether two vectors are the same to within a squared distance of 1e-10, the test the engine's
// vector equality makes (a body at rest reads as zero velocity).
bool Approximately(const Vector3& a, const Vector3& b);

// The unsigned angle in degrees between two directions; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
// The angle from `from` to `to` in degrees, signed by which way it turns about `axis`: positive
// when cross(from, to) points along the axis (about the up axis, +z to +x is +90); a sign of 0
// counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis = kUp);

// A critically damped step of `current` toward `target`: one frame of length `deltaTime` with the
// smoothing time `smoothTime` (at least 0.0001) and the remembered rate of change `velocity`,
// which it updates. omega = 2 / T, x = omega dt, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3),
// c = current - target, t = (velocity + omega c) dt; velocity becomes (velocity - omega t) k and the
// result is target + (c + t) k. A result beyond the target is the target, with velocity zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);

}  // namespace engine
