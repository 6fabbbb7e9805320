#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// A guardian totem: a player-side shooter in a totem slot that no hit can hurt; its
// tree fires from 2.1 above it at the alert point.
class GuardianTotem : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr const char* kDestroyEffect = "XUnitDestroy";
    static constexpr float kShotHeight = 2.1f;

    void Initialize(const RUnitDataData& data) override;
    // Never takes the hit.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: leaves in "XUnitDestroy", dropping nothing; its slot is left to whoever removed it.
    void Die() override;
    // A shot at the alert point, when it holds a weapon and is alerted.
    void Attack() override;
};

}  // namespace Ruvan
