/*
 * Moves an octobit along one flat direction fixed at the start, while its height is left to the
 * unit's own TakeOff and Landing calls. Start draws a goal, keeps only the direction to it and
 * sets the timer; Tick counts down, starts the descent, then watches the height for touchdown. Two
 * flags let Tick start the descent and the landed clip once per run, though it passes those
 * branches again on later frames. The landed clip's end normally finishes the run.
 */
#include "behaviour/flight/FlightTask.h"

#include "behaviour/base/TaskMotion.h"
#include "behaviour/flight/ClipChain.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

std::string FlightTask::OnInit() {
    NPCActionTask::OnInit();
    octobitUnit = GetAgentComponent<Octobit>();
    Forget();
    return {};
}

void FlightTask::OnAgentReset() {
    Forget();
}

void FlightTask::Forget() {
    refVec = engine::Vector3(0.0f);
    _dir = engine::Vector3(0.0f);
    _flyTimer = 0.0f;
    _isLanding = false;
    _isLanded = false;
}

void FlightTask::Start(RNPC& /*unit*/) {
    Octobit* unit = octobitUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    // The handler holds a Ref and looks the unit up again, since the unit may be gone or dead by
    // the time the rising clip ends.
    ClipChain::PlayThen(*unit, unit->animFlyUp, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed,
                        [self = octobitUnit] {
                            Octobit* u = self.Get();
                            if (u == nullptr || u->unitState.isDead) return;
                            if (engine::AnimationState* fly = ClipChain::PlayThen(
                                    *u, u->animFly, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, {});
                                fly != nullptr)
                                fly->SetSpeed(kFlyClipSpeed);
                        });
    const engine::Vector3 position = unit->GetTransform().GetPosition();
    const engine::Vector3 goal(engine::Random::Range(MapBoundary::MinX, MapBoundary::MaxX), 0.0f,
                               GoalZ(*unit));
    // The goal gives a direction, not a stopping point: time ends the flight, so the unit may stop
    // short of it or pass it. An offset of (3, 2, -4) loses its y and becomes (0.6, 0, -0.8).
    engine::Vector3 dir = goal - position;
    dir.y = 0.0f;
    _dir = engine::SafeNormalize(dir);
    unit->TakeOff(kFlyHeight, kVerticalSpeed);
    _flyTimer = kFlyTime;
    _isLanding = false;
    _isLanded = false;
}

void FlightTask::Tick(RNPC& /*unit*/) {
    Octobit* unit = octobitUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    _flyTimer -= engine::Time::DeltaTime();
    // The timer stays at or below zero through the descent, so this block runs on each of those
    // ticks; above the landed height it falls through to the steering below and the unit keeps
    // gliding forward.
    if (_flyTimer <= 0.0f) {
        if (!_isLanding) {
            _isLanding = true;
            if (!unit->unitState.isDead)
                ClipChain::PlayThen(*unit, unit->animFlyDown, TaskMotion::kClipFade,
                                    engine::FadeMode::FixedSpeed, {});
            unit->Landing(kVerticalSpeed);
        }
        if (unit->GetTransform().GetPosition().y <= kLandedHeight) {
            unit->SetVelocity(engine::Vector3(0.0f));
            if (!_isLanded) {
                _isLanded = true;
                // Null means no handler was set, so nothing else would end the run.
                if (ClipChain::PlayThen(*unit, unit->animLanded, TaskMotion::kClipFade,
                                        engine::FadeMode::FixedSpeed,
                                        [end = RunEnder()] { end(true); }) == nullptr)
                    EndAction(true);
            }
            return;
        }
    }
    TaskMotion::SmoothFacing(*unit, _dir, refVec, TaskMotion::kSteerSmoothTime);
    const float speed = TaskMotion::ChooseSpeed(*unit, unit->GetIsAlert());
    engine::Vector3 velocity = _dir * speed;
    // Beyond the far edge it never flies further away.
    if (unit->GetTransform().GetPosition().z > MapBoundary::MaxZ && velocity.z > 0.0f) velocity.z = 0.0f;
    unit->SetVelocity(velocity);
    TaskMotion::SetAnimSpeed(*unit, speed);
}

void FlightTask::OnStop(bool interrupted) {
    Octobit* unit = octobitUnit.Get();
    // Only an interrupted flight of a living unit still in the air needs a landing.
    if (!interrupted || unit == nullptr || _isLanded || unit->unitState.isDead) return;
    if (unit->GetTransform().GetPosition().y > kLandedHeight) unit->Landing(kVerticalSpeed);
}

}  // namespace Ruvan
