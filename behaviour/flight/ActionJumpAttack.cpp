/*
 * Runs the leap in stages driven by two signals read from the scarab, one to jump and one to land.
 * Start sets the speed and plays the attack clip; Tick then waits for the signals, and the end of
 * the landed clip finishes the action. The two flags keep the descent and the landed clip from
 * starting again on later ticks.
 */
#include "behaviour/flight/ActionJumpAttack.h"

#include "behaviour/base/TaskMotion.h"
#include "behaviour/flight/ClipChain.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace Ruvan {

std::string ActionJumpAttack::GetLabel() const {
    return "Jump Attack";
}

std::string ActionJumpAttack::OnInit() {
    NPCActionTask::OnInit();
    scarabUnit = GetAgentComponent<JewelScarab>();
    return {};
}

void ActionJumpAttack::OnAgentReset() {
    _isLanding = false;
    _isLanded = false;
}

void ActionJumpAttack::Start(RNPC& /*unit*/) {
    JewelScarab* unit = scarabUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    unit->SetLastAttacktime(engine::Time::GetTime());
    unit->unitState.isInWalking = false;
    const engine::Transform& transform = unit->GetTransform();
    // An alert point 6 away gives 6 / 1.5 = 4 before EffectiveSpeed is applied; the distance
    // includes height.
    const float speed = unit->GetIsAlert()
                            ? glm::distance(transform.GetPosition(), unit->GetAlertPos()) / kLeapTime
                            : unit->GetRunSpeed();
    unit->SetVelocity(transform.GetForward() * TaskMotion::EffectiveSpeed(*unit, speed));
    ClipChain::PlayThen(*unit, unit->animJumpAttack, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, {});
    // Signals left over from an earlier leap must go, or the first Tick could take off or land at
    // once.
    unit->ResetJump();
    unit->ResetLanding();
    _isLanding = false;
    _isLanded = false;
}

void ActionJumpAttack::Tick(RNPC& /*unit*/) {
    JewelScarab* unit = scarabUnit.Get();
    if (unit == nullptr) {
        EndAction(true);
        return;
    }
    if (unit->IsStartJump()) {
        unit->ResetJump();
        unit->TakeOff(kLeapHeight, kRiseSpeed);
    }
    if (!unit->IsStartLanding()) return;
    if (!_isLanding) {
        _isLanding = true;
        // The qualified name calls RUnit's own Landing, bypassing an override in a derived class.
        unit->RUnit::Landing(kFallSpeed);
    }
    if (unit->GetTransform().GetPosition().y > kLandedHeight) return;
    unit->SetVelocity(engine::Vector3(0.0f));
    if (_isLanded) return;
    _isLanded = true;
    // If the clip cannot play, its end callback will not come, so the action is ended directly.
    if (ClipChain::PlayThen(*unit, unit->animLanded, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed,
                            [end = RunEnder()] { end(true); }) == nullptr)
        EndAction(true);
}

void ActionJumpAttack::OnStop(bool interrupted) {
    JewelScarab* unit = scarabUnit.Get();
    // A leap that ran to its end is already down, and a dead unit is left as it is.
    if (!interrupted || unit == nullptr || unit->unitState.isDead) return;
    if (unit->GetTransform().GetPosition().y > kLandedHeight) unit->RUnit::Landing(kFallSpeed);
}

STONETOWER_TASK(ActionJumpAttack, /*t*/) {}

}  // namespace Ruvan
