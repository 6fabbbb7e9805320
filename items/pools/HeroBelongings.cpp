#include "items/pools/HeroBelongings.h"

#include <algorithm>
#include <memory>

#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"

namespace Ruvan {
namespace {

// A real weapon, not an empty hand's placeholder.
bool IsHeld(const std::shared_ptr<RWeapon>& weapon) {
    return weapon != nullptr &&
           weapon->itemType != static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
}

bool HasActiveItemInHud(std::int32_t type) {
    const auto& items = RPlayer::ActiveItemList();
    const auto end = items.begin() + std::min<std::ptrdiff_t>(HeroBelongings::kHudSlots,
                                                              static_cast<std::ptrdiff_t>(items.size()));
    return std::any_of(items.begin(), end,
                       [type](const auto& item) { return item && item->itemType == type; });
}

}  // namespace

int HeroBelongings::GetOwnedItemCount(std::int32_t itemType) {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return 0;
    int n = 0;
    for (const auto& weapon : {hero->rangeWeapon, hero->meleeWeapon})
        if (IsHeld(weapon) && weapon->itemType == itemType) ++n;
    for (const auto& ring : hero->equipments)
        if (IsHeld(ring) && ring->itemType == itemType) ++n;
    for (const auto& weapon : RPlayer::WeaponList())
        if (weapon && weapon->itemType == itemType) ++n;
    for (const auto& item : RPlayer::ActiveItemList())
        if (item && item->itemType == itemType) ++n;
    n += static_cast<int>(
        std::count(RPlayer::PassiveItemList().begin(), RPlayer::PassiveItemList().end(), itemType));
    return n;
}

int HeroBelongings::GetOwnedGoldenRingCount() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return 0;
    const auto golden = [](const std::shared_ptr<RWeapon>& w) {
        return IsHeld(w) && w->itemType >= kFirstGoldenRing && w->itemType <= kLastGoldenRing;
    };
    return static_cast<int>(
        std::count_if(hero->equipments.begin(), hero->equipments.end(), golden) +
        std::count_if(RPlayer::WeaponList().begin(), RPlayer::WeaponList().end(), golden));
}

int HeroBelongings::GetOwnedWeaponCount(std::int32_t category, std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return 0;
    const auto matches = [category, rarity](const std::shared_ptr<RWeapon>& w) {
        return IsHeld(w) && w->data.ItemCategory == category && w->data.Rarity == rarity;
    };
    int n = 0;
    for (const auto& weapon : {hero->rangeWeapon, hero->meleeWeapon})
        if (matches(weapon)) ++n;
    return n + static_cast<int>(
                   std::count_if(RPlayer::WeaponList().begin(), RPlayer::WeaponList().end(), matches));
}

int HeroBelongings::GetOwnedActiveItemCount(std::int32_t rarity) {
    if (RPlayer::Instance() == nullptr) return 0;
    return static_cast<int>(
        std::count_if(RPlayer::ActiveItemList().begin(), RPlayer::ActiveItemList().end(),
                      [rarity](const auto& item) { return item && item->data.Rarity == rarity; }));
}

bool HeroBelongings::HasWandWithRarity(std::int32_t rarity) {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return false;
    const auto matches = [rarity](const std::shared_ptr<RWeapon>& w) {
        return IsHeld(w) && RItemManager::IsWand(w->itemType) && w->data.Rarity == rarity;
    };
    return matches(hero->rangeWeapon) ||
           std::any_of(RPlayer::WeaponList().begin(), RPlayer::WeaponList().end(), matches);
}

bool HeroBelongings::HasActiveItemWithRarity(std::int32_t rarity) {
    return GetOwnedActiveItemCount(rarity) > 0;
}

bool HeroBelongings::IsHeartBottleEquipped() {
    return RPlayer::Instance() != nullptr && HasActiveItemInHud(kHeartBottle);
}

bool HeroBelongings::IsManaBottleEquipped() {
    return RPlayer::Instance() != nullptr && HasActiveItemInHud(kManaBottle);
}

}  // namespace Ruvan
