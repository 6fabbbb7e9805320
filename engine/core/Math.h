#pragma once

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
Vector3 SafeNormalize(const Vector3& v);
Vector2 SafeNormalize(const Vector2& v);

// A degree angle wrapped to [0, 360).
float Repeat360(float degrees);

}  // namespace engine
