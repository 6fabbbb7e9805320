// What the loot and the player-side units ask for: the three pickup templates (an RDropItem of
// their kind with its body and box collider), the ground items' auras and sparkle, the effects and
// sounds of collecting, picking up and selling, the monster-drop pools, the dummies and totems as
// their classes with the weapons they fire or burst with, and their effects and sounds.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataTables.h"
#include "items/drops/DropGroundItem.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/ItemObject.h"
#include "items/drops/RDropItem.h"
#include "npcs/base/RNPC.h"
#include "npcs/totems/Dummy.h"
#include "npcs/totems/GuardianTotem.h"
#include "npcs/totems/LightTotem.h"
#include "npcs/totems/MagmaTotem.h"
#include "npcs/totems/MoaiStatue.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// The first two failures return because nothing is left to inspect. The kind and the references
// are then tested independently, so one template can get both problems.
void CheckPickup(tools::CheckContext& context, const char* name, Ruvan::DropItemTypeEnum kind) {
    const auto pickup = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    const std::string where = std::string("loot: pickup template \"") + name + "\"";
    if (pickup == nullptr) return context.Problem(where + " is missing");
    const auto* drop = pickup->Root().GetComponent<Ruvan::RDropItem>();
    if (drop == nullptr) return context.Problem(where + " has no RDropItem at its root");
    // Catches a template that has the right component but is set up as another kind, such as a
    // heart found under the coin's name.
    if (drop->dropItemType != kind) context.Problem(where + " has the wrong dropItemType");
    if (!drop->rig || !drop->col) context.Problem(where + " does not set rig and col");
}

// Unit is the component class the template's root must carry; className only puts that class into
// the message. The row's Name serves twice, to find the row and as the name of the template, so
// the two must stay equal.
template <typename Unit>
void CheckUnitClass(tools::CheckContext& context, const Ruvan::RUnitData& units,
                    const Ruvan::RItemData& items, std::string_view name, const char* className,
                    bool needsWeapon) {
    for (const auto& row : units.dataArray) {
        // Only the first row with this name is checked, since the body returns at its end; a later
        // row with the same name is not looked at.
        if (row.Name != name) continue;
        const auto unit = context.Find<engine::ObjectTemplate>(row.Name, engine::AssetType::Prefabs);
        // A missing template and a root without the class give the same message. The weapon is
        // still checked afterwards, because it depends on the tables alone.
        if (unit == nullptr || unit->Root().GetComponent<Unit>() == nullptr)
            context.Problem("loot: the unit " + std::to_string(row.RUnitType) + " \"" + row.Name +
                            "\" is not a " + className);
        if (!needsWeapon) return;
        // Only the first weapon counts, and an empty list becomes 0. With {0} or an empty list the
        // unit is reported, even if the item table had a row 0; with a list that starts with 500,
        // the table must hold an item 500.
        const int weapon = row.RWeaponType.empty() ? 0 : row.RWeaponType.front();
        bool found = false;
        for (const auto& item : items.dataArray)
            found = found || item.RItemType == weapon;
        if (weapon == 0 || !found)
            context.Problem("loot: the unit \"" + row.Name + "\" has no weapon row to fire or burst with");
        return;
    }
    // Reached only when no row matched, because a match returns from inside the loop.
    context.Problem(std::string("loot: no unit row \"") + std::string(name) + "\"");
}

}  // namespace

// Templates, effects and sounds need no table and are checked first, so their problems are
// reported even when a table is missing and the check ends early.
STONETOWER_CONTENT_CHECK(Loot) {
    using Ruvan::DropItemManager;
    using Kind = Ruvan::DropItemTypeEnum;
    CheckPickup(context, DropItemManager::kCoinTemplate, Kind::Coin);
    CheckPickup(context, DropItemManager::kHeartTemplate, Kind::Heart);
    CheckPickup(context, DropItemManager::kCrystalTemplate, Kind::Crystal);

    for (const char* effect :
         {DropItemManager::kAuraCommon, DropItemManager::kAuraRare, DropItemManager::kAuraEpic,
          DropItemManager::kAuraLegendary, Ruvan::ItemObject::kSparkleEffect,
          Ruvan::DropGroundItem::kSmokeEffect, Ruvan::LightTotem::kDestroyEffect,
          Ruvan::MoaiStatue::kBrokenEffect, Ruvan::MoaiStatue::kBurstEffect, Ruvan::Dummy::kStrawBreakEffect,
          Ruvan::Dummy::kWoodBreakEffect, Ruvan::Dummy::kStoneBreakEffect}) {
        // The particle system must be on the template's root; one that sits only on a child is
        // reported like a missing effect.
        const auto particle = context.Find<engine::ObjectTemplate>(effect, engine::AssetType::Prefabs);
        if (particle == nullptr || particle->Root().GetComponent<engine::ParticleSystem>() == nullptr)
            context.Problem(std::string("loot: no particle effect \"") + effect + "\"");
    }
    for (const char* sound :
         {Ruvan::RDropItem::kCoinSound, Ruvan::RDropItem::kHeartSound, Ruvan::RDropItem::kCrystalSound,
          DropItemManager::kPickupSound, Ruvan::Dummy::kWarningSound, Ruvan::Dummy::kBlastSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("loot: no sound \"") + sound + "\"");

    const auto pools =
        context.Find<Ruvan::RItemPoolData>(Ruvan::RItemPoolData::kAssetName, engine::AssetType::Configs);
    const auto units =
        context.Find<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName, engine::AssetType::Configs);
    const auto items =
        context.Find<Ruvan::RItemData>(Ruvan::RItemData::kAssetName, engine::AssetType::Configs);
    // Has to stay ahead of everything below, which dereferences all three tables.
    if (pools == nullptr || units == nullptr || items == nullptr)
        return context.Problem("loot: the pool, unit or item table is missing");
    // The pools are named by number, and each needs at least one row. With 20010 absent from the
    // table, the other three pass and one problem names 20010.
    for (const int pool : {20000, 20001, 20002, 20010}) {
        bool found = false;
        for (const auto& row : pools->dataArray)
            found = found || row.RItemPoolType == pool;
        if (!found) context.Problem("loot: no monster-drop pool " + std::to_string(pool));
    }
    // The three dummies share one class and differ only by row name, so each needs its own call. A
    // new unit gets a line here with its class, its row name and whether it must have a weapon.
    CheckUnitClass<Ruvan::Dummy>(context, *units, *items, "StrawDummy", "Dummy", true);
    CheckUnitClass<Ruvan::Dummy>(context, *units, *items, "WoodDummy", "Dummy", true);
    CheckUnitClass<Ruvan::Dummy>(context, *units, *items, "StoneDummy", "Dummy", true);
    CheckUnitClass<Ruvan::LightTotem>(context, *units, *items, "LightTotem", "LightTotem", true);
    CheckUnitClass<Ruvan::MagmaTotem>(context, *units, *items, "MagmaTotem", "MagmaTotem", true);
    CheckUnitClass<Ruvan::GuardianTotem>(context, *units, *items, "GuardianTotem", "GuardianTotem", true);
    // The only unit checked without a weapon: false makes the function return right after the
    // class test.
    CheckUnitClass<Ruvan::MoaiStatue>(context, *units, *items, "MoaiStatue", "MoaiStatue", false);
}
