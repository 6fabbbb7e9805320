#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// The spirit: it dies quickly, and when its death clip ends it bursts into two hit objects (the
// second and third weapons of its row: one with its own damage, one with the weapon's alone)
// before dropping its loot.
class ElementalSpirit : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr float kDieClipSpeed = 3.0f;

    // The death clip's end: the base's callback, the two bursts, then the loot.
    void DieCallback() override;
    // Once: dead, the tree stopped, still, the collider off, the death clip at three times its
    // speed, and a quick despawn once it has played. No loot yet.
    void Die() override;
};

}  // namespace Ruvan
