// What the armed families (the Kuchi tribe, the dark guards, the war mushrooms) ask for: their
// templates as their classes with the hand mounts their weapons go under and the shield's box,
// the fists, shields and map-chosen arms with their classes and models, every weapon their rows
// and pick-up pools name, the shield breaker's hit-object row, the trees each family chooses by
// what it holds (and their player-side forms), the shattered shield's effect and the sound of a
// shield hit.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataTables.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/armed/ArmedHitRules.h"
#include "npcs/armed/DarkGuard.h"
#include "npcs/armed/HeldItemModel.h"
#include "npcs/armed/Kuchi.h"
#include "npcs/armed/Warshroom.h"
#include "npcs/base/RNPC.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Class = Ruvan::RWeapon::ClassEnum;
using Pool = Ruvan::RItemManager::RItemPoolTypeEnum;

// The first row with the id wins. The pointer refers into the table, so it is valid only while the
// caller keeps the table alive.
const Ruvan::RItemDataData* ItemRow(const Ruvan::RItemData& items, std::int32_t id) {
    for (const auto& row : items.dataArray)
        if (row.RItemType == id) return &row;
    return nullptr;
}

// An item the family holds: its row, its class, and (but for a fist) its model.
void CheckItem(tools::CheckContext& context, const Ruvan::RItemData& items, std::int32_t id,
               std::vector<Class> classes, const std::string& use) {
    // A missing row ends the check, as the rest reads from it; a wrong class does not, so one item
    // can report several problems.
    const Ruvan::RItemDataData* row = ItemRow(items, id);
    const std::string where = "armed monsters: item " + std::to_string(id) + " (" + use + ")";
    if (row == nullptr) return context.Problem(where + " has no row");
    // An empty class list accepts whatever class the row has, as for unit weapons and pool
    // entries; the fists, shields, bows and blades name theirs.
    bool fits = classes.empty();
    for (const Class c : classes)
        fits = fits || row->ItemClass == static_cast<std::int32_t>(c);
    if (!fits) context.Problem(where + " has the wrong item class " + std::to_string(row->ItemClass));
    // This class marks the fists, which need no model. The test reads the row, not the expected
    // classes, so a shield row with this class is reported above and then skips the model test.
    if (row->ItemClass == static_cast<std::int32_t>(Class::UnknownClass)) return;
    if (!context.Exists(row->Name, engine::AssetType::Prefabs))
        context.Problem(where + " has no model template \"" + row->Name + "\"");
    if (row->ItemClass == static_cast<std::int32_t>(Class::Shield) && row->ExHP <= 0)
        context.Problem(where + " is a shield without durability (ExHP)");
}

// Unit is the component class expected on the template's root, and className only its name for the
// message. Mounts are transform paths searched from the root. Without a template the rest cannot
// run; otherwise each missing part is reported separately.
template <typename Unit>
void CheckTemplate(tools::CheckContext& context, const Ruvan::RUnitDataData& row, const char* className,
                   const std::vector<std::string>& mounts, bool shieldBox) {
    const std::string where = "armed monsters: unit " + std::to_string(row.RUnitType) + " (" + row.Name + ")";
    const auto unit = context.Find<engine::ObjectTemplate>(row.Name, engine::AssetType::Prefabs);
    if (unit == nullptr) return context.Problem(where + " has no template");
    if (unit->Root().GetComponent<Unit>() == nullptr) context.Problem(where + " is not a " + className);
    for (const std::string& mount : mounts)
        if (unit->Root().GetTransform().Find(mount) == nullptr)
            context.Problem(where + " has no mount \"" + mount + "\"");
    if (shieldBox && unit->Root().GetComponent<engine::BoxCollider>() == nullptr)
        context.Problem(where + " carries a shield but has no box collider to block with");
}

}  // namespace

// Goes from the unit rows to what they refer to, then checks the items, pools, hit-object row,
// trees, effect and sound named here or by constants. An item can be reached more than once, by a
// row, a pool and a constant; each path reports it with its own use text.
STONETOWER_CONTENT_CHECK(ArmedMonsters) {
    const auto units =
        context.Find<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName, engine::AssetType::Configs);
    const auto items =
        context.Find<Ruvan::RItemData>(Ruvan::RItemData::kAssetName, engine::AssetType::Configs);
    const auto pools =
        context.Find<Ruvan::RItemPoolData>(Ruvan::RItemPoolData::kAssetName, engine::AssetType::Configs);
    const auto hitObjects =
        context.Find<Ruvan::RHitObjectData>(Ruvan::RHitObjectData::kAssetName, engine::AssetType::Configs);
    // The steps below read these four tables, so a missing one ends the check with a single
    // problem.
    if (units == nullptr || items == nullptr || pools == nullptr || hitObjects == nullptr)
        return context.Problem("armed monsters: the unit, item, pool or hit-object table is missing");

    for (const auto& row : units->dataArray) {
        const std::int32_t type = row.RUnitType;
        // The families are told apart by unit number, and other rows are skipped: 203 is a Kuchi,
        // 521 a guard, 440 a mushroom and 207 none of them.
        const bool kuchi = type >= 200 && type <= 206;
        const bool guard = type == 520 || type == 521;
        const bool mushroom = type == 440 || type == 441;
        if (!kuchi && !guard && !mushroom) continue;
        if (kuchi) {
            // The second weapon slot decides: it must exist and hold one of the two shield items.
            // Size is tested first so that a row with fewer than two entries is not read past its
            // end.
            const bool shield =
                row.RWeaponType.size() >= 2 && (row.RWeaponType[1] == Ruvan::Kuchi::kShieldItem ||
                                                row.RWeaponType[1] == Ruvan::Kuchi::kRoundShieldItem);
            // These mounts are built from the row's own name, as in NAME/weapon.r, so they differ
            // per unit; the other families use the constants of their class.
            CheckTemplate<Ruvan::Kuchi>(context, row, "Kuchi",
                                        {row.Name + "/weapon.r", row.Name + "/weapon.l"}, shield);
            if (shield)
                CheckItem(context, *items, row.RWeaponType[1], {Class::Shield}, row.Name + "'s shield");
        } else if (guard) {
            CheckTemplate<Ruvan::DarkGuard>(context, row, "DarkGuard",
                                            {Ruvan::DarkGuard::kWeaponMount, Ruvan::DarkGuard::kShieldMount},
                                            true);
        } else {
            CheckTemplate<Ruvan::Warshroom>(context, row, "Warshroom",
                                            {Ruvan::Warshroom::kRightMount, Ruvan::Warshroom::kLeftMount},
                                            false);
        }
        // An empty list or a first entry of 0 means there is no weapon to look up.
        if (!row.RWeaponType.empty() && row.RWeaponType[0] != 0)
            CheckItem(context, *items, row.RWeaponType[0], {}, row.Name + "'s weapon");
    }

    const auto* fist = ItemRow(*items, Ruvan::Kuchi::kFistItem);
    // A missing fist row is left to CheckItem below, which reports it, so the name is compared
    // only on a row that exists.
    if (fist != nullptr && fist->Name != Ruvan::Kuchi::kFistName)
        context.Problem(std::string("armed monsters: item 25000 must be named \"") + Ruvan::Kuchi::kFistName +
                        "\"");
    CheckItem(context, *items, Ruvan::Kuchi::kFistItem, {Class::UnknownClass}, "the Kuchi's fist");
    CheckItem(context, *items, Ruvan::DarkGuard::kFistItem, {Class::UnknownClass}, "the dark guard's fist");
    CheckItem(context, *items, Ruvan::Warshroom::kFistItem, {Class::UnknownClass}, "the war mushroom's fist");
    CheckItem(context, *items, Ruvan::Kuchi::kShieldItem, {Class::Shield}, "the Kuchi's shield");
    CheckItem(context, *items, Ruvan::Kuchi::kRoundShieldItem, {Class::Shield}, "the Kuchi's shield");
    // The bows and the blades have three consecutive ids each, starting at the fire one: offsets
    // 0, 1 and 2 are checked.
    for (std::int32_t i = 0; i < 3; ++i) {
        CheckItem(context, *items, Ruvan::Kuchi::kRedBowFire + i, {Class::Bow},
                  "the red bow Kuchi's map bow");
        CheckItem(context, *items, Ruvan::Kuchi::kRedSwordFire + i, {Class::Blade},
                  "the red sword Kuchi's map blade");
    }

    for (const Pool pool : {Pool::KuchiWeapons, Pool::WarshroomWeapons, Pool::DarkGuardWeapons}) {
        const Ruvan::RItemPoolDataData* found = nullptr;
        // There is no early exit, so with duplicate pool rows the last one is used, unlike
        // ItemRow, which takes the first.
        for (const auto& row : pools->dataArray)
            if (row.RItemPoolType == static_cast<std::int32_t>(pool)) found = &row;
        const std::string where = "armed monsters: pick-up pool " + std::to_string(static_cast<int>(pool));
        if (found == nullptr) {
            context.Problem(where + " is missing");
            continue;
        }
        for (const std::string& entry : found->RItemList) {
            std::int32_t id = 0;
            std::int32_t weight = 0;
            // Only the id is used further; an entry that does not parse is reported and its item
            // is not looked up.
            if (!Ruvan::RItemManager::ParsePoolEntry(entry, id, weight))
                context.Problem(where + " has an entry without a weight: \"" + entry + "\"");
            else
                CheckItem(context, *items, id, {}, where);
        }
    }

    bool breaker = false;
    for (const auto& row : hitObjects->dataArray)
        breaker = breaker || row.RHitObjectType == Ruvan::ArmedHitRules::kShieldBreakerType;
    if (!breaker) context.Problem("armed monsters: no hit-object row 17 (the shield breaker)");

    // Each of the 11 trees must exist under its plain name and with the player prefix, which makes
    // 22 lookups; a missing one is reported by its full name.
    for (const char* tree : {"Kuchi", "RedKuchi", "BowKuchi", "RedBowKuchi", "ShieldKuchi", "RedShieldKuchi",
                             "DarkGuard", "DarkGuardShield", "DarkGuardSword", "Warshroom", "WarshroomBow"})
        for (const std::string& name :
             {std::string(tree), Ruvan::RNPC::kPlayerTreePrefix + std::string(tree)})
            if (!context.Exists(name, engine::AssetType::Configs))
                context.Problem("armed monsters: no behaviour tree \"" + name + "\"");

    const auto effect =
        context.Find<engine::ObjectTemplate>(Ruvan::HeldItemModel::kBrokenEffect, engine::AssetType::Prefabs);
    // A template alone is not enough: the particle system has to be on its root object.
    if (effect == nullptr || effect->Root().GetComponent<engine::ParticleSystem>() == nullptr)
        context.Problem(std::string("armed monsters: no particle effect \"") +
                        Ruvan::HeldItemModel::kBrokenEffect + "\"");
    // Only the sound's presence in a bundle is tested; it is not loaded.
    if (!context.Exists(Ruvan::ArmedHitRules::kShieldSound, engine::AssetType::Sounds))
        context.Problem(std::string("armed monsters: no sound \"") + Ruvan::ArmedHitRules::kShieldSound +
                        "\"");
}
