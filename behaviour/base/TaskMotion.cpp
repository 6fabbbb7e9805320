/*
 * Moves and animates a unit for the movement and clip tasks. A steering step picks a direction,
 * turns the facing smoothly toward it and sets the velocity along the new facing. The class keeps
 * no state of its own: the walking flag and detour live on the unit, and the caller keeps the
 * turn's rate of change between ticks.
 */
#include "behaviour/base/TaskMotion.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "npcs/base/RootPlacement.h"

namespace Ruvan {

void TaskMotion::StartWalking(RNPC& unit, float fade) {
    if (unit.unitState.isInWalking) return;
    // Set even when there is no player or walk clip; Stop clears it, which lets the next walk
    // start the clip again.
    unit.unitState.isInWalking = true;
    if (engine::AnimationPlayer* player = unit.animPlayer.Get();
        player != nullptr && unit.animWalk != nullptr)
        player->Play(unit.animWalk, fade, engine::FadeMode::FixedSpeed);
}

void TaskMotion::Stop(RNPC& unit) {
    unit.unitState.isInWalking = false;
    unit.SetVelocity(Vector3(0.0f));
}

float TaskMotion::EffectiveSpeed(const RNPC& unit, float speed) {
    return unit.iceDebuff > 0.0f ? speed * 0.5f : speed;
}

float TaskMotion::ChooseSpeed(RNPC& unit, bool run) {
    return EffectiveSpeed(unit, run ? unit.GetRunSpeed() : unit.GetSpeed());
}

void TaskMotion::SetAnimSpeed(RNPC& unit, float effectiveSpeed) {
    engine::AnimationPlayer* player = unit.animPlayer.Get();
    if (player == nullptr) return;
    engine::AnimationState* state = player->GetCurrentState();
    const float walk = unit.GetSpeed();
    // A walking speed of zero would make the division below fail, so the clip keeps its speed.
    if (state == nullptr || walk == 0.0f) return;
    // The walk clip runs at normal speed at the walking speed: with a walking speed of 2, moving
    // at 4 plays it at 2, and a frozen walk at 1 plays it at 0.5.
    state->SetSpeed(effectiveSpeed / walk);
}

void TaskMotion::SetMoveType(RNPC& unit, RUnitState::MoveType type) {
    unit.unitState.moveType = type;
}

engine::Vector3 TaskMotion::SmoothFacing(RNPC& unit, const Vector3& wanted, Vector3& refVec,
                                         float smoothTime) {
    engine::Transform& transform = unit.GetObject().GetTransform();
    const Vector3 forward = RootPlacement::Forward(transform);
    // `refVec` is read and updated here, so the caller must pass the same variable every tick for
    // the turn to stay smooth.
    const Vector3 next = engine::SmoothDamp(forward, wanted, refVec, smoothTime, engine::Time::DeltaTime());
    // A goal straight above or at the unit gives no direction: keep facing where it faces.
    if (engine::SafeNormalize(next) == Vector3(0.0f)) return forward;
    transform.SetForward(next);
    // Read back from the transform, because the damped vector's length can differ from 1 and would
    // distort a velocity built from it.
    return RootPlacement::Forward(transform);
}

engine::Vector3 TaskMotion::WantedDirection(RNPC& unit, const Vector3& goal) {
    // A running detour wins over the goal and skips CheckDir until its timer is used up.
    if (unit.avoidTimer > 0.0f) return unit.avoidDir;
    const Vector3 g = engine::SafeNormalize(goal - RootPlacement::Position(unit.GetObject().GetTransform()));
    const Vector3 d{g.x, 0.0f, g.z};
    return unit.CheckDir(d) ? unit.avoidDir : d;
}

void TaskMotion::SteerToward(RNPC& unit, const Vector3& goal, Vector3& refVec, float speed,
                             float smoothTime) {
    const Vector3 forward = SmoothFacing(unit, WantedDirection(unit, goal), refVec, smoothTime);
    // The velocity follows the facing and not the wanted direction, so the unit moves in a curve
    // while it turns.
    unit.SetVelocity(forward * speed);
}

bool TaskMotion::PlayUnlessPlaying(RNPC& unit, const engine::ClipRef& clip, float fade) {
    engine::AnimationPlayer* player = unit.animPlayer.Get();
    // False also covers a missing player or clip, so it doesn't prove that the clip is playing.
    if (player == nullptr || clip == nullptr || player->IsPlaying(clip)) return false;
    player->Play(clip, fade, engine::FadeMode::FixedSpeed);
    return true;
}

void TaskMotion::PlayIdle(RNPC& unit) {
    if (engine::AnimationPlayer* player = unit.animPlayer.Get();
        player != nullptr && unit.animIdle != nullptr)
        player->Play(unit.animIdle, kClipFade, engine::FadeMode::FixedSpeed);
}

}  // namespace Ruvan
