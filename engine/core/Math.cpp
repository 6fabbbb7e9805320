#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// glm::angleAxis for a unit axis, bit for bit: a zero angle (of either sign) has cosine 1 and its
// own value as sine, so it costs no sine and cosine.
Quaternion TurnAbout(float radians, const Vector3& axis) {
    if (radians == 0.0f) return Quaternion(1.0f, axis * radians);
    return glm::angleAxis(radians, axis);
}

}  // namespace

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = TurnAbout(r.x, kRight);
    const Quaternion qy = TurnAbout(r.y, kUp);
    const Quaternion qz = TurnAbout(r.z, kForward);
    return qy * qx * qz;
}

float Repeat360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float LerpClamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector3 LerpClamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

bool Approximately(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float turn = glm::dot(axis, glm::cross(from, to));
    return turn < 0.0f ? -Angle(from, to) : Angle(from, to);
}

namespace {

// The factors of one smoothing step: k and omega.
struct DampStep {
    float omega;
    float k;
};

DampStep Damp(float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const DampStep step = Damp(smoothTime, deltaTime);
    const float change = current - target;
    const float temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.k;
    float result = target + (change + temp) * step.k;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    const DampStep step = Damp(smoothTime, deltaTime);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + step.omega * change) * deltaTime;
    velocity = (velocity - step.omega * temp) * step.k;
    Vector3 result = target + (change + temp) * step.k;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector3(0.0f);
    }
    return result;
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
    // The quaternion of the matrix with columns r, u, f, worked out from its largest component as
    // glm::quat_cast does, term for term (the same bits), without building the matrix.
    const float fourX = r.x - u.y - f.z;
    const float fourY = u.y - r.x - f.z;
    const float fourZ = f.z - r.x - u.y;
    float fourBiggest = r.x + u.y + f.z;
    int biggest = 0;
    if (fourX > fourBiggest) {
        fourBiggest = fourX;
        biggest = 1;
    }
    if (fourY > fourBiggest) {
        fourBiggest = fourY;
        biggest = 2;
    }
    if (fourZ > fourBiggest) {
        fourBiggest = fourZ;
        biggest = 3;
    }
    const float big = std::sqrt(fourBiggest + 1.0f) * 0.5f;
    const float mult = 0.25f / big;
    Quaternion q;
    switch (biggest) {
        case 0:
            q = Quaternion(big, (u.z - f.y) * mult, (f.x - r.z) * mult, (r.y - u.x) * mult);
            break;
        case 1:
            q = Quaternion((u.z - f.y) * mult, big, (r.y + u.x) * mult, (f.x + r.z) * mult);
            break;
        case 2:
            q = Quaternion((f.x - r.z) * mult, (r.y + u.x) * mult, big, (u.z + f.y) * mult);
            break;
        default:
            q = Quaternion((r.y - u.x) * mult, (f.x + r.z) * mult, (u.z + f.y) * mult, big);
            break;
    }
    return glm::normalize(q);
}

}  // namespace engine
