#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One unit type: hero side, monsters, bosses, totems, tower, walls. The hero (type 0) has no row.
struct RUnitDataData {
    std::int32_t RUnitType = 0;
    std::string Name;
    // Item types of the unit's weapons, the main one first (0 for none); at least one element.
    std::vector<std::int32_t> RWeaponType;
    // Hexadecimal digits without a prefix; see ParseUnitFlag.
    std::string UnitFlag;
    // Coins min, max, heart %, hearts min, max, crystal %, crystals min, max; always eight.
    std::vector<std::int32_t> Coins;
    std::int32_t HP = 0;
    std::int32_t ExHP = 0;
    float Speed = 0.0f;
    float RunSpeed = 0.0f;
    float Sight = 0.0f;
    float Damage = 0.0f;
    float AttackRate = 0.0f;
    float Weight = 0.0f;
    float FireDamage = 0.0f;
    float FireResistance = 0.0f;
    float IceDamage = 0.0f;
    float IceResistance = 0.0f;
    float ElectricDamage = 0.0f;
    float ElectricResistance = 0.0f;

    using Key = std::int32_t;
    Key GetKey() const { return RUnitType; }
    static const std::vector<RTableColumn<RUnitDataData>>& Columns();

    // Hexadecimal digits (either case, white space around them allowed) as an unsigned 32-bit value.
    // Empty text gives 0; text that is not such a number is logged and gives 0 too.
    static std::uint32_t ParseUnitFlag(std::string_view text);
    // The same test without the log, for content checks.
    static bool IsValidUnitFlag(std::string_view text);
};

}  // namespace Ruvan
