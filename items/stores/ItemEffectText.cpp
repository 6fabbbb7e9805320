/*
 * Turns one item row into a block of text, with a line for each stat that applies. Build walks the
 * stats in a fixed order and picks the format for each: a signed number, a row of arrows or a row
 * of stars. A helper answers with an empty string when it has nothing to show, and Build leaves
 * such lines out. Nothing is kept between calls.
 */
#include "items/stores/ItemEffectText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/text/Localization.h"
#include "framework/data/RItemDataData.h"
#include "framework/numbers/ShortestText.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"

namespace Ruvan {
namespace {

// The translation of a term, empty when it has none.
std::string T(const std::string& term) {
    // A missing translation takes away only the word: a stat line still shows its number or
    // symbols.
    std::string text;
    if (!engine::Localization::TryGetTranslation(term, text)) return {};
    return text;
}

std::string Red(const std::string& line) {
    return std::string(ItemEffectText::kRedOpen) + line + ItemEffectText::kRedClose;
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values, hence the unsigned char; the text is converted
    // byte by byte.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Every count below is single precision, as the stats are; ceil and floor are taken on floats.
int Ceil(float value) {
    return static_cast<int>(std::ceil(value));
}
int Floor(float value) {
    return static_cast<int>(std::floor(value));
}
// Caps only the top end; Repeat copes with zero and negative counts.
int UpTo5(int count) {
    return std::min(5, count);
}

// "TERM ▲▲" for a positive value, red "TERM ▼▼" for a negative one, `count` symbols at most 5.
std::string Arrows(const std::string& term, float value, int count) {
    // Zero would fall through to the red branch, so callers test for it first.
    if (value > 0.0f) return T(term) + " " + ItemEffectText::Repeat(ItemEffectText::kUp, UpTo5(count));
    return Red(T(term) + " " + ItemEffectText::Repeat(ItemEffectText::kDown, UpTo5(count)));
}

// "TERM +n", or red "TERM -n".
std::string Signed(const std::string& term, int value) {
    if (value > 0) return T(term) + " +" + std::to_string(value);
    return Red(T(term) + " -" + std::to_string(std::abs(value)));
}

bool IsMelee(const RItemDataData& row) {
    return row.ItemCategory == static_cast<int>(RWeapon::CategoryEnum::Melee);
}

// A melee weapon with positive DamageUps and an active item with flat damage show the plain
// number. Otherwise one score is added up: DamageUps in steps of 0.2 rounded away from zero, the
// flat damage, and ten times the multiplier. DamageUps 0.5 with a multiplier of 0.1 gives 3 + 0 +
// 1, so four up arrows. Parts that cancel out to exactly 0 give no line.
std::string DamageLine(const RItemDataData& row, bool weapon, bool active) {
    if (weapon && IsMelee(row) && row.DamageUps > 0.0f)
        return T("DAMAGE") + " " + ShortestText(row.DamageUps);
    if (active && row.FlatDamageUps != 0.0f) return T("DAMAGE") + " " + ShortestText(row.FlatDamageUps);
    if (row.DamageUps == 0.0f && row.FlatDamageUps == 0.0f && row.DamageMultiplier == 0.0f) return {};
    int u = 0;
    if (row.DamageUps > 0.0f) u = Ceil(row.DamageUps / 0.2f);
    if (row.DamageUps < 0.0f) u = Floor(row.DamageUps / 0.2f);
    const float a = static_cast<float>(u) + row.FlatDamageUps + 10.0f * row.DamageMultiplier;
    if (a > 0.0f) return T("DAMAGE") + " " + ItemEffectText::Repeat(ItemEffectText::kUp, UpTo5(Ceil(a)));
    if (a < 0.0f)
        return Red(T("DAMAGE") + " " + ItemEffectText::Repeat(ItemEffectText::kDown, UpTo5(Ceil(-a))));
    return {};
}

// A melee rate of 0.6 doubles to 1.2, rounds up to 2 and leaves 6 - 2 = four stars; above 2 a
// single star remains. Other weapons get an arrow per started 0.5, passive kinds one per started
// 0.2, and active items no line.
std::string AttackRateLine(const RItemDataData& row, bool weapon, bool active) {
    const float r = row.AttackRateUps;
    if (weapon) {
        // A melee weapon's rate is its swing interval: the shorter, the more stars.
        if (IsMelee(row))
            return T("ATTACK_RATE") + " " +
                   ItemEffectText::Repeat(ItemEffectText::kStar, 6 - UpTo5(Ceil(2.0f * r)));
        return Arrows("ATTACK_RATE", r, r > 0.0f ? Ceil(2.0f * r) : Ceil(-2.0f * r));
    }
    if (active) return {};
    return Arrows("ATTACK_RATE", r, r > 0.0f ? Ceil(r / 0.2f) : Ceil(r / -0.2f));
}

// A force of 2.5 gives two full stars and a hollow one for the fraction; below 1 the hollow one
// stands alone.
std::string KnockbackLine(float k) {
    if (k < 1.0f) return T("KNOCKBACK") + " " + ItemEffectText::kHollowStar;
    std::string line = T("KNOCKBACK") + " " + ItemEffectText::Repeat(ItemEffectText::kStar, UpTo5(Floor(k)));
    if (k != std::floor(k)) line += ItemEffectText::kHollowStar;
    return line;
}

}  // namespace

std::string ItemEffectText::Repeat(const char* symbol, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += symbol;
    return text;
}

std::string ItemEffectText::Build(const RItemDataData& row) {
    const bool weapon = RItemManager::IsWeapon(row.RItemType);
    const bool active = RItemManager::IsActiveItem(row.RItemType);
    std::vector<std::string> lines;
    auto add = [&lines](std::string line) {
        if (!line.empty()) lines.push_back(std::move(line));
    };

    // The second description stands apart: an empty line follows it.
    if (std::string desc = T("ITEM_DESC2_" + Upper(row.Name)); !desc.empty())
        lines.push_back(desc + kNewLine);
    // ExHP 50 gives 50 / 20 = 2.5, so three stars.
    if (row.ItemClass == kShieldClass)
        add(T("DURABILITY") + " " + Repeat(kStar, UpTo5(Ceil(static_cast<float>(row.ExHP) / 20.0f))));
    if (row.RItemType == kDefenseItem) add(T("DEFENSE") + " 1");
    // The maximum wins: a row with both values shows no HP line.
    if (row.MaxHP != 0) {
        add(Signed("MAX_HP", row.MaxHP));
    } else if (row.HP != 0) {
        add(Signed("HP", row.HP));
    }
    if (row.MaxMana != 0) add(Signed("MAX_MANA", row.MaxMana));
    if (row.SpeedUps != 0.0f)
        add(Arrows("SPEED", row.SpeedUps,
                   row.SpeedUps > 0.0f ? std::abs(Ceil(row.SpeedUps / 0.2f))
                                       : std::abs(Ceil(row.SpeedUps / -0.2f))));
    add(DamageLine(row, weapon, active));
    if (row.AttackRateUps != 0.0f) add(AttackRateLine(row, weapon, active));
    if (row.LuckUps != 0.0f) add(Arrows("LUCK", row.LuckUps, Ceil(std::abs(row.LuckUps))));
    if (weapon && row.KnockbackUps > 0.0f) add(KnockbackLine(row.KnockbackUps));
    // Damage 7 gives three stars for fire and electricity (7 / 3 = 2.33) but two for ice (7 x 0.25
    // = 1.75).
    if (row.FireDmg != 0.0f) add(T("FIRE_DAMAGE") + " " + Repeat(kStar, UpTo5(Ceil(row.FireDmg / 3.0f))));
    if (row.FireRst != 0.0f) add(Arrows("FIRE_RESISTANCE", row.FireRst, Ceil(std::abs(row.FireRst))));
    if (row.IceDmg != 0.0f) add(T("ICE_DAMAGE") + " " + Repeat(kStar, UpTo5(Ceil(0.25f * row.IceDmg))));
    if (row.IceRst != 0.0f) add(Arrows("ICE_RESISTANCE", row.IceRst, Ceil(std::abs(row.IceRst))));
    if (row.ElecDmg != 0.0f) add(T("ELECTRIC_DAMAGE") + " " + Repeat(kStar, UpTo5(Ceil(row.ElecDmg / 3.0f))));
    if (row.ElecRst != 0.0f) add(Arrows("ELECTRIC_RESISTANCE", row.ElecRst, Ceil(std::abs(row.ElecRst))));

    std::string text;
    // Breaks go between lines only; the description carries one of its own, which makes the empty
    // line after it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += kNewLine;
        text += lines[i];
    }
    return text;
}

}  // namespace Ruvan
