/*
 * Chooses on each tick between stepping out of the walking hero's way and closing up behind a
 * leader. The avoid timer makes the choice and is renewed while the follower is in the way, so the
 * sidestep goes on briefly after the path is clear. Both branches set the facing and a speed,
 * which the last line turns into velocity.
 */
#include "behaviour/movement/ActionFollowPlayer.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

std::string ActionFollowPlayer::GetLabel() const {
    return "Follow Player";
}

void ActionFollowPlayer::Start(RNPC& npc) {
    TaskMotion::SetMoveType(npc, RUnitState::MoveType::Follow);
    _avoidPlayerTimer = 0.0f;
    if (engine::AnimationPlayer* player = npc.animPlayer.Get();
        player != nullptr && npc.animWalk != nullptr && !player->IsPlaying())
        player->Play(npc.animWalk);
}

void ActionFollowPlayer::Tick(RNPC& npc) {
    RUnit* hero = RUnitManager::RPlayerObj().Get();
    if (hero == nullptr) {
        TaskMotion::Stop(npc);
        EndAction(true);
        return;
    }
    const engine::Vector3 at = npc.GetObject().GetTransform().GetPosition();
    engine::Vector3 n = at - hero->GetObject().GetTransform().GetPosition();
    n.y = 0.0f;
    const float m = glm::length(n);
    n = engine::SafeNormalize(n);
    // The vector n points from the hero to the follower, so a dot above 0.5 means the hero is
    // walking toward it.
    if (hero->unitState.isInWalking && m < kAvoidRange &&
        glm::dot(n, engine::SafeNormalize(hero->GetVelocity())) > kAvoidDot)
        _avoidPlayerTimer = kAvoidTime;

    float speed = hero->GetSpeed();
    if (_avoidPlayerTimer > 0.0f) {
        _avoidPlayerTimer -= engine::Time::DeltaTime();
        // A follower exactly on the hero has no direction away and keeps its facing.
        if (n != engine::Vector3(0.0f)) npc.GetObject().GetTransform().SetForward(n);
        // With the hero's speed at 5 and a distance of 1.5, this gives 5 + 0.5 * 6 = 8.
        if (m < kFollowDistance) speed += (kFollowDistance - m) * kPushSpeed;
    } else {
        const RUnit* leader = RUnitManager::GetUnitToFollow(&npc);
        if (leader == nullptr) leader = hero;
        const engine::Vector3 leaderAt = leader->GetObject().GetTransform().GetPosition();
        const float d = glm::distance(leaderAt, at);
        if (d < kFollowDistance) {
            TaskMotion::Stop(npc);
            EndAction(true);
            return;
        }
        npc.unitState.isInWalking = true;
        TaskMotion::SmoothFacing(npc, TaskMotion::WantedDirection(npc, leaderAt), refVec, kSmoothTime);
        // Slows the last unit of the approach: with a hero speed of 4, a distance of 2.5 gives 2,
        // then 3 after the extra 1, against 5 when further off.
        if (d - kFollowDistance < 1.0f) speed = (d - kFollowDistance) * hero->GetSpeed();
        speed += 1.0f;
    }
    npc.SetVelocity(npc.GetObject().GetTransform().GetForward() * speed);
}

STONETOWER_TASK(ActionFollowPlayer, /*t*/) {}

}  // namespace Ruvan
