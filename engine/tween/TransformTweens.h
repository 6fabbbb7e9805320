#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles run from the start's to the end's, so 1800 is five turns
};

// Tweens of a transform. Their target is the transform's scene object, so Tweens::Kill(object)
// stops them and a destroyed object ends them untouched.
class TransformTweens {
  public:
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);

    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);

    // Euler angles in degrees, as Transform takes them.
    static Tween Rotate(Transform& transform, const Vector3& endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Vector3& endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& transform, const Quaternion& end, float duration);
    // Turns to face a world point (the facing is worked out when the tween starts).
    static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration);

    // Along a path from where the object stands through `points` (world positions).
    static Tween Path(Transform& transform, std::vector<Vector3> points, float duration,
                      const PathOptions& options = {});
};

}  // namespace engine
