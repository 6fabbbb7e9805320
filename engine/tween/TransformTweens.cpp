/*
 * Maps each kind of movement to a value type that Tweens::To can interpolate: vectors for position
 * and scale, a float for a single axis, quaternions for the shortest turn. Only Path supplies a
 * tweener of its own. The lambdas hold the transform by reference and read the starting value
 * through the getter, not when the tween is made.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Tweens one axis of a position (world or local) while leaving the other two as they are.
Tween AxisTween(Transform& t, bool local, int axis, float end, float duration) {
    return Tweens::To<float>(
        t, [&t, local, axis] { return (local ? t.GetLocalPosition() : t.GetPosition())[axis]; },
        [&t, local, axis](const float& v) {
            // The whole position is read at each step and one component replaced, so a tween of
            // another axis can run at the same time without either undoing the other.
            Vector3 p = local ? t.GetLocalPosition() : t.GetPosition();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        end, duration);
}

Tween RotationTween(Transform& t, bool local, const Vector3& endDegrees, float duration, RotateMode mode) {
    // Euler angles are interpolated as plain numbers, so going from 0 to 720 degrees passes 360
    // halfway and makes two full turns. As quaternions those two ends are the same rotation, and
    // nothing would move.
    if (mode == RotateMode::FastBeyond360) {
        return Tweens::To<Vector3>(
            t, [&t, local] { return local ? t.GetLocalEulerAngles() : t.GetEulerAngles(); },
            [&t, local](const Vector3& e) { local ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e); },
            endDegrees, duration);
    }
    return Tweens::To<Quaternion>(
        t, [&t, local] { return local ? t.GetLocalRotation() : t.GetRotation(); },
        [&t, local](const Quaternion& q) { local ? t.SetLocalRotation(q) : t.SetRotation(q); },
        QuaternionFromEuler(endDegrees), duration);
}

}  // namespace

Tween TransformTweens::Scale(Transform& t, const Vector3& end, float duration) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.GetLocalScale(); }, [&t](const Vector3& s) { t.SetLocalScale(s); }, end, duration);
}

Tween TransformTweens::Scale(Transform& t, float end, float duration) {
    // The one number is used for all three axes.
    return Scale(t, Vector3(end), duration);
}

Tween TransformTweens::Move(Transform& t, const Vector3& end, float duration) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.GetPosition(); }, [&t](const Vector3& p) { t.SetPosition(p); }, end, duration);
}

Tween TransformTweens::MoveY(Transform& t, float end, float duration) {
    // Axis 1 is y; false selects the world position.
    return AxisTween(t, false, 1, end, duration);
}

Tween TransformTweens::LocalMove(Transform& t, const Vector3& end, float duration) {
    return Tweens::To<Vector3>(
        t, [&t] { return t.GetLocalPosition(); }, [&t](const Vector3& p) { t.SetLocalPosition(p); }, end,
        duration);
}

Tween TransformTweens::LocalMoveY(Transform& t, float end, float duration) {
    return AxisTween(t, true, 1, end, duration);
}

Tween TransformTweens::Rotate(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode) {
    return RotationTween(t, false, endDegrees, duration, mode);
}

Tween TransformTweens::LocalRotate(Transform& t, const Vector3& endDegrees, float duration, RotateMode mode) {
    return RotationTween(t, true, endDegrees, duration, mode);
}

Tween TransformTweens::RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    return Tweens::To<Quaternion>(
        t, [&t] { return t.GetRotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); }, end, duration);
}

Tween TransformTweens::LookAt(Transform& t, const Vector3& worldPoint, float duration) {
    // The end rotation depends on where the object stands when the tween starts.
    auto end = std::make_shared<Quaternion>(1.0f, 0.0f, 0.0f, 0.0f);
    // The getter fills both rotations and the setter reads them later. The two lambdas are stored
    // separately and outlive this call, so they share the values through pointers.
    auto start = std::make_shared<Quaternion>(1.0f, 0.0f, 0.0f, 0.0f);
    // The tweened value is just a share from 0 to 1, so easing acts on the turn as a whole.
    return Tweens::To<float>(
        t,
        [&t, worldPoint, start, end] {
            *start = t.GetRotation();
            // An object standing on the point has no direction to face, so the end is set to its
            // starting rotation and it doesn't turn.
            const Vector3 toward = worldPoint - t.GetPosition();
            *end = glm::dot(toward, toward) > 1e-12f ? LookRotation(toward) : *start;
            return 0.0f;
        },
        [&t, start, end](const float& share) { t.SetRotation(glm::slerp(*start, *end, share)); }, 1.0f,
        duration);
}

Tween TransformTweens::Path(Transform& t, std::vector<Vector3> points, float duration,
                            const PathOptions& options) {
    // A path needs more than a start and an end value, so a PathTweener is started directly in
    // place of a getter and setter pair.
    return Tweens::Start(t, std::make_shared<PathTweener>(t, std::move(points), duration, options));
}

}  // namespace engine
