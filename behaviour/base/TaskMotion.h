#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "units/unit/RUnitState.h"

namespace Ruvan {

class RNPC;

// The moves every movement task makes the same way: the walking flag with its walk clip on the
// rising edge, stopping, the effective speed (halved while frozen), the walk clip's playing speed,
// the smoothed turn of the facing and the standard steering step toward a goal point.
class TaskMotion {
  public:
    using Vector3 = engine::Vector3;

    static constexpr float kSteerSmoothTime = 0.1f;
    static constexpr float kWalkFade = 0.2f;
    static constexpr float kFastWalkFade = 0.1f;
    static constexpr float kClipFade = 0.1f;
    static constexpr float kStandFade = 0.2f;

    // Sets the walking flag; on the tick that finds it clear, also plays the walk clip with `fade`
    // (fixed speed), so the clip starts once per walk and is not restarted every tick.
    static void StartWalking(RNPC& unit, float fade);
    // The walking flag cleared and the velocity zero.
    static void Stop(RNPC& unit);
    // `speed`, halved while the ice debuff lasts.
    static float EffectiveSpeed(const RNPC& unit, float speed);
    // The walking speed, or the running speed when `run`, then halved while frozen.
    static float ChooseSpeed(RNPC& unit, bool run);
    // The playing speed of the animation player's current state: `effectiveSpeed` / the walking
    // speed (nothing without a current state or a walking speed).
    static void SetAnimSpeed(RNPC& unit, float effectiveSpeed);
    static void SetMoveType(RNPC& unit, RUnitState::MoveType type);

    // The facing moved toward `wanted` by one critically damped step of `smoothTime` with the rate
    // of change `refVec`; a zero result keeps the old facing. Returns the new forward direction.
    static Vector3 SmoothFacing(RNPC& unit, const Vector3& wanted, Vector3& refVec, float smoothTime);
    // The wanted direction toward `goal`: the running detour, else the flattened direction to the
    // goal unless CheckDir finds it blocked and sets a detour.
    static Vector3 WantedDirection(RNPC& unit, const Vector3& goal);
    // The standard steering step: the wanted direction toward `goal`, the facing smoothed toward it,
    // the velocity along the new facing at `speed`.
    static void SteerToward(RNPC& unit, const Vector3& goal, Vector3& refVec, float speed,
                            float smoothTime = kSteerSmoothTime);

    // Plays `clip` (fixed speed) unless it is playing already; true when it was played.
    static bool PlayUnlessPlaying(RNPC& unit, const engine::ClipRef& clip, float fade);
    // The idle clip after a clip task (0.1 s, fixed speed).
    static void PlayIdle(RNPC& unit);
};

}  // namespace Ruvan
