/*
 * Brings the bird down and waits for the ground rather than for a clip: the start call begins the
 * descent, ticks poll IsOnGround, and the landed clip's end handler finishes the run. A missing
 * landing clip therefore does not hold up the fall.
 */
#include "behaviour/hugebird/ActionHugeBurbirdFall.h"

#include "behaviour/base/TaskMotion.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "framework/render/RRenderUtils.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {
namespace {

constexpr float kDescentSpeed = 1.0f;

}  // namespace

std::string ActionHugeBurbirdFall::GetLabel() const {
    return "Fall";
}

void ActionHugeBurbirdFall::StartBird(HugeBurbird& bird) {
    TaskMotion::Stop(bird);
    bird.GetTransform().SetForward(-engine::kForward);
    bird.Landing(kDescentSpeed);
    if (engine::AnimationPlayer* player = bird.animPlayer.Get();
        player != nullptr && bird.animLanding != nullptr)
        player->Play(bird.animLanding);
    bird.ShowModel(true);
    _isLanded = false;
}

void ActionHugeBurbirdFall::TickBird(HugeBurbird& bird) {
    if (_isLanded || !bird.IsOnGround()) return;
    // The bird stays on the ground while the landed clip plays, so without this latch each tick
    // would repeat the impact and restart the clip.
    _isLanded = true;
    RRenderUtils::SpawnParticle(kImpactEffect, true, nullptr, true, bird.GetTransform().GetPosition(), false);
    bird.ImpactGround();
    PlayThen(bird.animLanded, TaskMotion::kClipFade, engine::FadeMode::FixedSpeed, [this](HugeBurbird& b) {
        // Cleared only now, so the bird still counts as flying during the descent and the landed
        // clip.
        b.isFlying = false;
        b.EmptyStamina();
        EndAction(true);
    });
}

STONETOWER_TASK(ActionHugeBurbirdFall, /*t*/) {}

}  // namespace Ruvan
