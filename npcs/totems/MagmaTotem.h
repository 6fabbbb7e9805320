#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// A magma totem: a player-side shooter in a totem slot that no hit can hurt; its tree
// lobs a fire blob from 3 above it onto the alert point.
class MagmaTotem : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr const char* kDestroyEffect = "XUnitDestroy";
    static constexpr float kLobHeight = 3.0f;

    void Initialize(const RUnitDataData& data) override;
    // Never takes the hit.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: leaves in "XUnitDestroy", dropping nothing; its slot is left to whoever removed it.
    void Die() override;
    // A shot at the alert point, when it holds a weapon and is alerted.
    void Attack() override;
};

}  // namespace Ruvan
