#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, kRight);
    const Quaternion qy = glm::angleAxis(r.y, kUp);
    const Quaternion qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

float Repeat360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. With R = Ry * Rx * Rz, r12 = -sin(x).
    const float r12 = m[2][1];
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // r02, r22
        z = std::atan2(m[0][1], m[1][1]);  // r10, r11
    } else {
        // Looking straight up or down: only y + z is defined; keep z at 0.
        y = std::atan2(-m[0][2], m[0][0]);  // -r20, r00
        z = 0.0f;
    }
    return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Up and forward are parallel: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector3(0.0f);
}

Vector2 SafeNormalize(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector2(0.0f);
}

}  // namespace engine
