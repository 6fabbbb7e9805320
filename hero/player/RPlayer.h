#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

class RWeapon;

// The hero, the one unit the player steers. Its control, attacks, shield, buffs and death are not
// built yet: so far the stat fields and ring slots that the unit base and the items read, and the
// hero as the run's single instance.
class RPlayer : public RUnit {
  public:
    using RUnit::Initialize;

    static constexpr int NumEquipments = 4;
    // The hero's template, named after its unit type.
    static constexpr const char* kTemplateName = "Player";

    // The hero of the run, or null.
    static RPlayer* Instance();
    // The radius of the hero's capsule (0 without one), for the target searches.
    static float& colliderRadius();

    // Becomes the run's hero, then the unit base's fresh state.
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

    // The ring slots; an empty one holds nothing until the shared placeholder is given to it.
    std::array<std::shared_ptr<RWeapon>, NumEquipments> equipments;
};

}  // namespace Ruvan
