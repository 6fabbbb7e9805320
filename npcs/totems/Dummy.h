#pragma once

#include <cstdint>

#include "npcs/base/RNPC.h"

namespace Ruvan {

// A decoy in a totem slot that enemies attack: the straw (10002), wood (10003) and stone (10004)
// dummies. A close-range blow on one standing near the tower warns the player; destroyed, it
// bursts with its weapon's blast and frees its slot.
class Dummy : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr std::int32_t kStraw = 10002;
    static constexpr std::int32_t kWood = 10003;
    static constexpr std::int32_t kStone = 10004;
    static constexpr const char* kStrawBreakEffect = "StrawUnitBroken";
    static constexpr const char* kWoodBreakEffect = "WoodUnitBroken";
    static constexpr const char* kStoneBreakEffect = "StoneUnitBroken";
    static constexpr const char* kWarningSound = "stone_warning";
    static constexpr const char* kBlastSound = "blastball_explode";
    static constexpr float kHurtFade = 0.1f;
    // Blows land near the tower below this depth, which holds the slot row next to it.
    static constexpr float kWarningDepth = 13.0f;

    void Initialize(const RUnitDataData& data) override;
    // The hurt clip; a close-range blow near the tower warns; then the non-player hit.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: breaks by its kind, releases its blast, frees its slot.
    void Die() override;

    // The break effect of a dummy type, or null for another type.
    static const char* BreakEffectOf(std::int32_t unitType);
};

}  // namespace Ruvan
