#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "items/model/RItem.h"

namespace Ruvan {

class RHitObject;
class RPlayer;
class RUnit;

// The item kind that turns an item row into hit objects: the hero's weapons and rings and every
// monster's attack. A factory fills a fresh hit object from the item and its hit-object row (damage,
// elements, knockback, heading, launch point, shape, motion), adds the hero's stats and rings, the
// stone tower's runes and the terms of new game plus, and the ways of attacking launch it: a swing,
// a forward shot, an aimed shot, a throw, a summon. It keeps no state of its own between shots; the
// wands that do are its subclasses.
class RWeapon : public RItem {
  public:
    using Vector3 = engine::Vector3;

    // Column ItemCategory of a weapon: Equipment items go into the hero's ring slots.
    enum class CategoryEnum : std::int32_t { UnknownCategory = 0, Ranged = 1, Melee = 2, Equipment = 3 };
    // Column ItemClass: ChargedWand charges and fires on release, SpecialWand never fires by itself,
    // bows and shields are held in the left hand.
    enum class ClassEnum : std::int32_t {
        UnknownClass = 0,
        Wand = 10,
        ChargedWand = 11,
        SpecialWand = 12,
        Bow = 20,
        Firearm = 30,
        Blade = 40,
        TwoHanded = 50,
        Shield = 60,
    };

    // Rings the factory reads.
    static constexpr std::int32_t kKnockbackRing = 20703;
    static constexpr std::int32_t kBigShotRing = 20705;
    static constexpr std::int32_t kHomingRing = 20706;
    static constexpr std::int32_t kShotSpeedRing = 20707;
    static constexpr std::int32_t kBounceRing = 20708;
    static constexpr std::int32_t kWideSwingRing = 20709;
    static constexpr std::int32_t kFastSwingRing = 20710;
    static constexpr std::int32_t kRoundSwingRing = 20711;
    static constexpr std::int32_t kHeavySwingRing = 20712;
    // The hit-object type that starts with one bounce.
    static constexpr std::int32_t kBouncingShotType = 12;

    CategoryEnum GetCategory() const { return static_cast<CategoryEnum>(data.ItemCategory); }
    ClassEnum GetClass() const { return static_cast<ClassEnum>(data.ItemClass); }

    // The factory: a hit object of the item's hit-object type for `unit`, launched from the unit's
    // position + offsetPos along its facing (bound to the unit at that local offset when its row
    // binds), with the whole damage formula applied, then started. Null for no unit, and (logged)
    // when the type has no row.
    RHitObject* CreateHitObject(RUnit* unit, const Vector3& offsetPos);
    // An aimed shot: the factory's object launched from startPos along dir, keeping the turn from
    // the unit's facing to dir for when it is bound. Null as the factory.
    virtual RHitObject* Shoot(RUnit* unit, const Vector3& startPos, const Vector3& dir);
    // A monster's common attack: a swing when the row moves as Melee, else a forward shot. Null as
    // the factory.
    RHitObject* Attack(RUnit* unit);
    // A swing at swing height.
    RHitObject* MeleeAttack(RUnit* unit);
    // A shot one unit ahead at shot height.
    RHitObject* ForwardBulletAttack(RUnit* unit);
    // A lob from startHeight above the unit to `target` on the ground.
    void Throw(RUnit* unit, const Vector3& target, float startHeight);
    // A lob from startPos to targetPos on the ground.
    void Throw(RUnit* unit, const Vector3& startPos, const Vector3& targetPos);
    // A unit of the row's unit type for the unit's side at `target`, at home there and facing the
    // other side. Only for a row with a unit type and no hit-object type.
    void Summon(RUnit* unit, const Vector3& target);
    // The factory's object without the monster's own damage in it: only the weapon's flat damage and
    // what the later terms add, never below 0. The hero's keep their damage. Null as the factory.
    RHitObject* AttackWithoutUnitDamage(RUnit* unit, const Vector3& offsetPos);
    // One sub hit object of `parent`, of this weapon's hit-object type: the parent's sides and
    // owner, the row's motion and shape, this weapon's flat damage (raised in later passes),
    // knockback and elements, launched from the parent's position at shot height along its
    // heading; the hero's ring 20705 or super mode doubles a sphere, ring 20706 makes a straight
    // shot home. Null when the type has no row.
    RHitObject* CreateSubHitObject(const RHitObject& parent);

    // A monster that does not want its weapon's swing and start effects shown sets it.
    bool noVisualEffect = false;

  protected:
    // The wielder as the hero (a unit of the hero's type), or null for any other unit.
    static RPlayer* AsHero(RUnit* unit);
};

}  // namespace Ruvan
