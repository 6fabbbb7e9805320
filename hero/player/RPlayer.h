#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

class RWeapon;

// The hero, the one unit the player steers. So far the stat fields and ring slots that the unit
// base, the items and the flow level read, the hero as the run's single instance and the radius of
// its capsule. Still to come: its control, attacks, shield, buffs and death.
class RPlayer : public RUnit {
  public:
    using RUnit::Initialize;

    static constexpr int NumEquipments = 4;
    // The hero's template, named after its unit type.
    static constexpr const char* kTemplateName = "Player";
    // The capsule's material once the hero is set up.
    static constexpr const char* kLivingMaterial = "No_Friction";

    // The hero of the run, or null.
    static RPlayer* Instance();
    // The radius of the hero's capsule (0 without one), for the target searches.
    static float& colliderRadius();

    // Becomes the run's hero, then the unit base's fresh state; its capsule on, frictionless, and
    // its radius taken.
    void Initialize() override;

    // How many ring slots hold that item id.
    int CheckEquipment(std::int32_t itemType) const;

    // The stat sheet that the unit base and the items read.
    float luckUps = 0.0f;
    float storeDiscount = 0.0f;
    float stealing = 0.0f;
    std::int32_t defense = 0;
    std::int32_t meleeDefense = 0;
    std::int32_t tradeSkill = 0;
    std::int32_t manaCharge = 0;
    std::int32_t assassin = 0;
    // Extra difficulty taken on with an item, added to the flow level.
    std::int32_t difficulty = 0;

    // The ring slots; an empty one holds nothing until the shared placeholder is given to it.
    std::array<std::shared_ptr<RWeapon>, NumEquipments> equipments;
};

}  // namespace Ruvan
