#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "units/unit/RUnit.h"

namespace Ruvan {

class RWeapon;

// The hero, the one unit the player steers. So far the stat fields, held weapons and ring slots
// that the unit base, the items, the flow level and the hit objects read, the hero as the run's
// single instance, the radius of its capsule and whether super mode is on. Still to come: its
// control, attacks, shield, buffs and death (super mode's effect among them), and the weapons
// and stats its Initialize gives it.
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

    // Super mode for `duration` seconds (a later call replaces the time left); on while its timer
    // is above 0. Its effect and its end come with the hero's modes.
    void SetSuperMode(float duration) { _superTimer = duration; }
    bool IsSuper() const { return _superTimer > 0.0f; }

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
    // Degrees between angled shots; also opens the splinters' fan and the wands' sprays. 20 from
    // Initialize.
    float spread = 0.0f;
    // Ranged damage: points, a flat bonus and a multiplier (1 from Initialize), the arguments of the
    // damage curve. The hero's items add to them once its equipment is built.
    float damageUps = 0.0f;
    float flatDamageUps = 0.0f;
    float damageMultiplier = 0.0f;
    // The shot pattern: paths forward (1 from Initialize), angled, sideways and backward.
    std::int32_t forwardPathCount = 0;
    std::int32_t angledPathCount = 0;
    std::int32_t sidewaysPathCount = 0;
    std::int32_t backwardPathCount = 0;
    // Enemy shots within this radius (plus 3) of the hero fly at half speed.
    float stickyRadius = 0.0f;

    // The held weapons; null until the hero's set-up hands it the placeholder.
    std::shared_ptr<RWeapon> rangeWeapon;
    std::shared_ptr<RWeapon> meleeWeapon;

    // The ring slots; an empty one holds nothing until the shared placeholder is given to it.
    std::array<std::shared_ptr<RWeapon>, NumEquipments> equipments;

  protected:
    float _superTimer = 0.0f;
};

}  // namespace Ruvan
