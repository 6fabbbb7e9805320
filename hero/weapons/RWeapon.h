#pragma once

#include <cstdint>

#include "items/model/RItem.h"

namespace Ruvan {

// The item kind that turns an item row into hit objects: weapons and rings, the hero's and every
// monster's. Its factory of hit objects and its ways of attacking are not built yet; so far the
// item base, the values of its category and class columns and its one field.
class RWeapon : public RItem {
  public:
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

    CategoryEnum GetCategory() const { return static_cast<CategoryEnum>(data.ItemCategory); }
    ClassEnum GetClass() const { return static_cast<ClassEnum>(data.ItemClass); }

    // A monster that does not want its weapon's swing and start effects shown sets it.
    bool noVisualEffect = false;
};

}  // namespace Ruvan
