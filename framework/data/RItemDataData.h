#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/RTableColumn.h"

namespace Ruvan {

// One item type: active items, weapons and rings, passive items, totems.
struct RItemDataData {
    std::int32_t RItemType = 0;
    std::string Name;
    // Game events that must all be done before the item can be drawn from a pool.
    std::vector<std::int32_t> Events;
    std::int32_t Price = 0;
    std::int32_t Rarity = 0;
    float Cooldown = 0.0f;
    std::int32_t ItemCategory = 0;
    std::int32_t ItemClass = 0;
    std::int32_t RHitObjectType = 0;
    std::int32_t RUnitType = 0;
    std::int32_t MaxHP = 0;
    std::int32_t HP = 0;
    std::int32_t ExHP = 0;
    std::int32_t MaxMana = 0;
    float SpeedUps = 0.0f;
    float DamageUps = 0.0f;
    float FlatDamageUps = 0.0f;
    float DamageMultiplier = 0.0f;
    float AttackRateUps = 0.0f;
    float KnockbackUps = 0.0f;
    float LuckUps = 0.0f;
    std::int32_t FPC = 0;
    std::int32_t APC = 0;
    std::int32_t SPC = 0;
    std::int32_t BPC = 0;
    float Spread = 0.0f;
    float FireDmg = 0.0f;
    float FireRst = 0.0f;
    float IceDmg = 0.0f;
    float IceRst = 0.0f;
    float ElecDmg = 0.0f;
    float ElecRst = 0.0f;

    using Key = std::int32_t;
    Key GetKey() const { return RItemType; }
    static const std::vector<RTableColumn<RItemDataData>>& Columns();
};

}  // namespace Ruvan
