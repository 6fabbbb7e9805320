/*
 * Watches the bird's health and turns it furious once. SetHP is the trigger: it calls Furious,
 * which raises the speeds, halts the tree and plays the angry clip, whose end callback restarts
 * the tree.
 */
#include "npcs/monsters/Burbird.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

namespace Ruvan {

void Burbird::SetHP(float value) {
    RNPC::SetHP(value);
    // The comparison is strict: with a maximum of 100, health of 70 leaves the bird calm and 69
    // enrages it.
    if (!unitState.isDead && GetHP() < kFuryHealth * GetMaxHP() && once) Furious();
}

void Burbird::Initialize(const RUnitDataData& data) {
    // Calm before the base sets the health, so a pooled bird that raged last life stays calm.
    once = true;
    RNPC::Initialize(data);
    // Set again in case the base set-up lowered the health through SetHP and used up the rage.
    once = true;
}

void Burbird::Furious() {
    once = false;
    // These multiply the current values, so a second call in the same life would give four times
    // the speed; the check of once in SetHP prevents that.
    SetSpeed(GetSpeed() * kFurySpeed);
    SetRunSpeed(GetRunSpeed() * kFurySpeed);
    SetAttackRate(GetAttackRate() * kFuryAttackRate);
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->StopTree();
    TaskMotion::Stop(*this);
    animWalk = animRush != nullptr ? animRush : animWalk;

    engine::AnimationPlayer* player = animPlayer.Get();
    engine::AnimationState* state =
        player != nullptr && animAngry != nullptr
            ? player->Play(animAngry, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed)
            : nullptr;
    if (state == nullptr) {
        // Nothing to wait for: the rage goes straight on.
        StartBehaviour();
        return;
    }
    state->SetOnEnd([stateRef = engine::Ref<engine::AnimationState>(state), self = PooledRef<Burbird>(this)] {
        if (engine::AnimationState* s = stateRef.Get(); s != nullptr) s->ClearEvents();
        if (Burbird* bird = self.Get(); bird != nullptr && !bird->unitState.isDead) bird->StartBehaviour();
    });
}

STONETOWER_COMPONENT(Burbird, c) {
    c.Base<RNPC>().Field("animAngry", &Burbird::animAngry).Field("animRush", &Burbird::animRush);
}

}  // namespace Ruvan
