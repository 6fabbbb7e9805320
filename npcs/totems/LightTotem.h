#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// A light totem: a player-side shooter in a totem slot that no hit can hurt; its tree
// fires at alerted enemies a bolt that always starts at height 2, a little toward the target.
class LightTotem : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr const char* kDestroyEffect = "XUnitDestroy";
    static constexpr float kShotHeight = 2.0f;

    void Initialize(const RUnitDataData& data) override;
    // Never takes the hit.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: leaves in "XUnitDestroy", dropping nothing; its slot is left to whoever removed it.
    void Die() override;
    // A shot at the alert point, when it holds a weapon and is alerted.
    void Attack() override;
};

}  // namespace Ruvan
