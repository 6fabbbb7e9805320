/*
 * Acts as a gate for the living: they pass without side effects, while a unit whose dead flag is
 * set gets its death handling here.
 */
#include "behaviour/conditions/CheckIsDead.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

std::string CheckIsDead::GetLabel() const {
    return "isDead == false";
}

bool CheckIsDead::Check(RNPC& unit) {
    // True means alive, as the label says and the class name does not.
    if (!unit.unitState.isDead) return true;
    // Player and clip are both optional; lacking either, the tree is still stopped below.
    if (engine::AnimationPlayer* player = unit.animPlayer.Get(); player != nullptr && unit.animDie != nullptr)
        player->Play(unit.animDie, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed);
    if (auto* tree = unit.GetObject().GetComponent<engine::BehaviourTreeOwner>(); tree != nullptr)
        tree->StopTree();
    return false;
}

STONETOWER_TASK(CheckIsDead, /*t*/) {}

}  // namespace Ruvan
