#pragma once

#include "units/unit/RUnit.h"

namespace Ruvan {

// A breakable wall: a unit with no behaviour, weapon or loot that only close-range hits damage. It
// warns the player when struck and when it breaks, and leaves two break effects where it stood:
// straw for unit type 10002, stone for 10004, a fence for any other. Nothing in the game places one
// yet; a map or the code can, as it does any unit.
class RWall : public RUnit {
  public:
    using RUnit::Initialize;

    // Content it asks for by name.
    static constexpr const char* kStrawBreakEffect = "StrawWallBroken";
    static constexpr const char* kStoneBreakEffect = "StoneWallBroken";
    static constexpr const char* kFenceBreakEffect = "FenceBroken";
    static constexpr const char* kStruckSound = "stone_warning";
    static constexpr const char* kBrokenSound = "fence_broken";
    static constexpr const char* kBrokenTerm = "FENCE_BROKEN";

    // The unit flag, health, extra health, weight and resistances from the row; speeds, damage and
    // attack rate keep what they had.
    void Initialize(const RUnitDataData& row) override;
    // Shots count as hits on the wall and do no damage; swings, blasts and the like damage it. Every
    // counted hit but a shot's warns of the stone tower.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: despawns at once, tells the player and leaves its break effects.
    void Die() override;
};

}  // namespace Ruvan
