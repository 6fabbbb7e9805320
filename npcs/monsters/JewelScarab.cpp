/*
 * Supplies the scarab's strike and turns two clip events into flags that other code reads and
 * resets.
 */
#include "npcs/monsters/JewelScarab.h"

#include "engine/anim/ClipOperations.h"
#include "engine/content/ComponentRegistry.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {

void JewelScarab::Attack() {
    if (weapon != nullptr) weapon->CreateHitObject(this, Vector3(0.0f, 0.5f, 0.0f));
}

void JewelScarab::Jump() {
    _startJump = true;
    // A landing flag left from an earlier leap is cleared here, or the new leap would look
    // finished at take-off.
    _startLanding = false;
}

void JewelScarab::Landing() {
    _startLanding = true;
}

STONETOWER_COMPONENT(JewelScarab, c) {
    c.Base<RNPC>()
        .Field("animJumpAttack", &JewelScarab::animJumpAttack)
        .Field("animLanded", &JewelScarab::animLanded);
}

STONETOWER_CLIP_OPERATIONS(JewelScarab) {
    engine::ClipOperations::Register<JewelScarab>("Jump", &JewelScarab::Jump);
    engine::ClipOperations::Register<JewelScarab>("Landing", &JewelScarab::Landing);
}

}  // namespace Ruvan
