/*
 * Steers one step toward the tower while it stands, and otherwise halts the unit in its idle clip.
 * Both paths succeed in the same call, so a fallen tower does not fail the task.
 */
#include "behaviour/movement/ActionWalkToStoneTower.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string ActionWalkToStoneTower::GetLabel() const {
    return "Walk To Tower";
}

void ActionWalkToStoneTower::Start(RNPC& unit) {
    TaskMotion::SetMoveType(unit, RUnitState::MoveType::Marching);
    const Ruvan::StoneTower* tower = RUnitManager::StoneTower().Get();
    // A tower that no longer exists and one that is marked dead are handled alike.
    if (tower != nullptr && !tower->unitState.isDead) {
        TaskMotion::StartWalking(unit, TaskMotion::kWalkFade);
        const float speed = TaskMotion::ChooseSpeed(unit, unit.GetIsAlert());
        TaskMotion::SteerToward(unit, tower->GetObject().GetTransform().GetPosition(), refVec, speed);
        TaskMotion::SetAnimSpeed(unit, speed);
    } else if (unit.animPlayer.Get() == nullptr || !unit.animPlayer->IsPlaying(unit.animIdle)) {
        // A unit already idling skips this, so repeated starts do not stop it again. Without an
        // animation player the stop runs on each such start.
        TaskMotion::Stop(unit);
        TaskMotion::PlayUnlessPlaying(unit, unit.animIdle, TaskMotion::kStandFade);
    }
    EndAction(true);
}

STONETOWER_TASK(ActionWalkToStoneTower, /*t*/) {}

}  // namespace Ruvan
