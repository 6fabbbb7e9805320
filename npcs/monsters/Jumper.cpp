/*
 * Gives the jump clip two named operations that start and end a hop. The first sets a forward
 * velocity, adds a push and makes the weapon's hit object; the second zeroes the velocity, so a
 * hop lasts until the clip calls it.
 */
#include "npcs/monsters/Jumper.h"

#include "engine/anim/ClipOperations.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {

void Jumper::Initialize(const RUnitDataData& data) {
    _specialAttackCD = {0.5f};
    _specialAttackTimer = {0.0f};
    RNPC::Initialize(data);
}

void Jumper::StartJumpMove() {
    float speed = GetSpeed();
    // Ice halves the velocity but not the push: at speed 4 the hop sets 2 and still adds 12.
    if (iceDebuff > 0.0f) speed *= 0.5f;
    const Vector3 forward = GetTransform().GetForward();
    SetVelocity(forward * speed);
    AddForce(forward * kJumpForce);
    if (weapon != nullptr) weapon->CreateHitObject(this, Vector3(0.0f, 0.5f, 0.0f));
}

void Jumper::StopJumpMove() {
    SetVelocity(Vector3(0.0f));
}

STONETOWER_COMPONENT(Jumper, c) {
    c.Base<RNPC>().Field("animJump", &Jumper::animJump);
}

STONETOWER_CLIP_OPERATIONS(Jumper) {
    engine::ClipOperations::Register<Jumper>("StartJumpMove", &Jumper::StartJumpMove);
    engine::ClipOperations::Register<Jumper>("StopJumpMove", &Jumper::StopJumpMove);
}

}  // namespace Ruvan
