// What the weapons ask for by id: the hit-object rows the elemental weapons and the chaos wand
// write into their copies of their rows (the plain wand shot 1, the plain arrow 3, the chaos
// bullets 20114 and 20904-20906), an item row of category 3 for every ring the factory reads, and
// pool 1000 listing every weapon the hero can own, so that one it dropped is picked up again
// rather than lost. The hero can own every weapon or ring of a pool it draws from (every item pool
// but the monsters' pick-up lists 1001-1003), every wand, elemental ranged weapon and ring, and
// every weapon with a price; pool 1000 lists weapons and rings only, never the empty hand.

#include <charconv>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "framework/data/RDataTables.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/ElementalRangedWeapon.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::RItemManager;
using Ruvan::RWeapon;
using Pool = RItemManager::RItemPoolTypeEnum;

template <typename Table>
std::shared_ptr<Table> FindTable(tools::CheckContext& context) {
    const std::string name = engine::AssetName::Lower(Table::kAssetName);
    for (const auto& bundle : context.Bundles())
        if (bundle->Contains(name, engine::AssetType::Configs))
            return bundle->LoadAsset<Table>(name, engine::AssetType::Configs);
    return nullptr;
}

// The id of an entry "id_weight"; false for any other text (the table check reports it).
bool EntryId(std::string_view entry, std::int32_t& id) {
    const auto bar = entry.find('_');
    if (bar == std::string_view::npos) return false;
    const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + bar, id);
    return ec == std::errc() && ptr == entry.data() + bar;
}

// The pools the hero takes items from: all but the monsters' pick-up lists and the summons.
bool IsHeroPool(std::int32_t pool) {
    const bool monsters = pool >= static_cast<std::int32_t>(Pool::KuchiWeapons) &&
                          pool <= static_cast<std::int32_t>(Pool::DarkGuardWeapons);
    const bool summons = pool >= static_cast<std::int32_t>(Pool::ChaosBox) &&
                         pool <= static_cast<std::int32_t>(Pool::CrystalPowder);
    return !monsters && !summons;
}

bool IsRing(const Ruvan::RItemDataData& row) {
    return row.ItemCategory == static_cast<std::int32_t>(RWeapon::CategoryEnum::Equipment);
}

}  // namespace

STONETOWER_CONTENT_CHECK(Weapons) {
    const auto items = FindTable<Ruvan::RItemData>(context);
    const auto pools = FindTable<Ruvan::RItemPoolData>(context);
    const auto hitObjects = FindTable<Ruvan::RHitObjectData>(context);
    if (items == nullptr || pools == nullptr || hitObjects == nullptr) {
        context.Problem("weapons: the item, pool or hit-object table is missing");
        return;
    }
    std::set<std::int32_t> hitObjectTypes;
    for (const auto& row : hitObjects->dataArray)
        hitObjectTypes.insert(row.RHitObjectType);
    const auto needHitObject = [&](std::int32_t type, const std::string& what) {
        if (!hitObjectTypes.contains(type))
            context.Problem("weapons: no hit-object row " + std::to_string(type) + " for " + what);
    };

    const auto noWeapon = static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
    std::set<std::int32_t> ownable;
    const Ruvan::RItemDataData* chaos = nullptr;
    for (const auto& row : items->dataArray) {
        const std::int32_t id = row.RItemType;
        if (!RItemManager::IsWeapon(id) || id == noWeapon) continue;
        if (RItemManager::IsWand(id) || RItemManager::IsElementalRangeWeapon(id) || IsRing(row) ||
            row.Price > 0)
            ownable.insert(id);
        if (RItemManager::IsElementalRangeWeapon(id)) {
            if (row.ItemClass == static_cast<std::int32_t>(RWeapon::ClassEnum::Wand))
                needHitObject(Ruvan::ElementalRangedWeapon::kPlainWandShot,
                              "the plain shots of elemental wands");
            if (row.ItemClass == static_cast<std::int32_t>(RWeapon::ClassEnum::Bow))
                needHitObject(Ruvan::ElementalRangedWeapon::kPlainArrow, "the plain shots of elemental bows");
        }
        if (id == Ruvan::ChaosWand::kPlainBullet) chaos = &row;
    }
    if (chaos != nullptr)
        for (const std::int32_t type : {Ruvan::ChaosWand::kPlainBullet, Ruvan::ChaosWand::kFireBullet,
                                        Ruvan::ChaosWand::kIceBullet, Ruvan::ChaosWand::kElecBullet})
            needHitObject(type, "the chaos wand's bullets");

    for (const std::int32_t ring :
         {RWeapon::kKnockbackRing, RWeapon::kBigShotRing, RWeapon::kHomingRing, RWeapon::kShotSpeedRing,
          RWeapon::kBounceRing, RWeapon::kWideSwingRing, RWeapon::kFastSwingRing, RWeapon::kRoundSwingRing,
          RWeapon::kHeavySwingRing}) {
        const Ruvan::RItemDataData* row = nullptr;
        for (const auto& item : items->dataArray)
            if (item.RItemType == ring) row = &item;
        if (row == nullptr) {
            context.Problem("weapons: no item row for the ring " + std::to_string(ring));
        } else if (!IsRing(*row)) {
            context.Problem("weapons: the ring " + std::to_string(ring) + " is not of category 3");
        }
    }

    const Ruvan::RItemPoolDataData* heroWeapons = nullptr;
    for (const auto& pool : pools->dataArray) {
        if (pool.RItemPoolType == static_cast<std::int32_t>(Pool::PlayerWeapons)) heroWeapons = &pool;
        if (!IsHeroPool(pool.RItemPoolType)) continue;
        for (const std::string& entry : pool.RItemList)
            if (std::int32_t id = 0; EntryId(entry, id) && RItemManager::IsWeapon(id) && id != noWeapon)
                ownable.insert(id);
    }
    if (heroWeapons == nullptr) {
        context.Problem("weapons: there is no pool 1000 of the weapons the hero can own");
        return;
    }
    std::set<std::int32_t> listed;
    for (const std::string& entry : heroWeapons->RItemList) {
        std::int32_t id = 0;
        if (!EntryId(entry, id)) continue;
        listed.insert(id);
        if (id == noWeapon) {
            context.Problem("weapons: pool 1000 lists the empty-hand weapon 20100");
        } else if (!RItemManager::IsWeapon(id)) {
            context.Problem("weapons: pool 1000 lists " + std::to_string(id) +
                            ", which is not a weapon or ring");
        }
    }
    for (const std::int32_t id : ownable)
        if (!listed.contains(id))
            context.Problem("weapons: pool 1000 does not list " + std::to_string(id) +
                            ", a weapon the hero can own");
}
