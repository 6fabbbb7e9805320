// What the stone tower asks for: its template's three effects, its shot, the rows of its
// counter-shot, drone beam and death trap with their hit objects (the beam a Beam), the guard it
// recalls (row, template, tree), the drone and stone templates, the sign materials, its effects
// and warning sound, and the rows of the items that raise it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataTables.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::StoneTower;

// Searches the loaded table row by row and returns the first match, or null. id is the member that
// holds the key, so one function serves units, items and hit objects. The result points into the
// table, which must therefore outlive it.
template <typename Row, typename Table>
const Row* RowOf(const Table& table, int key, int Row::*id) {
    for (const auto& row : table.dataArray)
        if (row.*id == key) return &row;
    return nullptr;
}

}  // namespace

STONETOWER_CONTENT_CHECK(Tower) {
    // The three tables are held to the end of the check, since the row pointers taken below point
    // into them.
    const auto units =
        context.Find<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName, engine::AssetType::Configs);
    const auto items =
        context.Find<Ruvan::RItemData>(Ruvan::RItemData::kAssetName, engine::AssetType::Configs);
    const auto shots =
        context.Find<Ruvan::RHitObjectData>(Ruvan::RHitObjectData::kAssetName, engine::AssetType::Configs);
    // Nearly everything below starts from a row of one of these, so a missing table ends the check
    // with one problem instead of many.
    if (units == nullptr || items == nullptr || shots == nullptr)
        return context.Problem("tower: the unit, item or hit-object table is missing");

    const auto* towerRow = RowOf<Ruvan::RUnitDataData>(*units, Ruvan::RUnitManager::kStoneTowerType,
                                                       &Ruvan::RUnitDataData::RUnitType);
    if (towerRow == nullptr) return context.Problem("tower: no unit row 10011");
    // The template is found by the Name in the unit row, so renaming one without the other shows
    // up here.
    const auto tower = context.Find<engine::ObjectTemplate>(towerRow->Name, engine::AssetType::Prefabs);
    const StoneTower* towerClass = tower != nullptr ? tower->Root().GetComponent<StoneTower>() : nullptr;
    // A missing component or effect does not end the check, because the weapons, the guard and the
    // rest are read from the tables and the class's constants, not from this template.
    if (towerClass == nullptr) {
        context.Problem("tower: the template \"" + towerRow->Name + "\" carries no StoneTower");
    } else if (towerClass->EffectRange.Get() == nullptr || towerClass->AlertRing.Get() == nullptr ||
               towerClass->DangerAlert.Get() == nullptr) {
        context.Problem("tower: the template \"" + towerRow->Name +
                        "\" does not set EffectRange, AlertRing and DangerAlert");
    }

    // Its own shot and the four fixed weapons, each with its hit object.
    const int shot = towerRow->RWeaponType.empty() ? 0 : towerRow->RWeaponType.front();
    if (shot == 0) context.Problem("tower: the unit row 10011 names no weapon to shoot with");
    for (const int weapon : {shot, StoneTower::kCounterShotWeapon, StoneTower::kDroneBeamWeapon,
                             StoneTower::kDeathTrapBlastWeapon, StoneTower::kDeathTrapBurnWeapon}) {
        // Only the shot can have been set to 0 above for want of a weapon, and that has been
        // reported already, so it is not looked up as well.
        if (weapon == 0) continue;
        // Follows weapon to item row to hit object row. hit is null when either step finds
        // nothing, so one message covers both cases.
        const auto* item = RowOf<Ruvan::RItemDataData>(*items, weapon, &Ruvan::RItemDataData::RItemType);
        const auto* hit = item != nullptr
                              ? RowOf<Ruvan::RHitObjectDataData>(*shots, item->RHitObjectType,
                                                                 &Ruvan::RHitObjectDataData::RHitObjectType)
                              : nullptr;
        if (hit == nullptr) {
            context.Problem("tower: the weapon " + std::to_string(weapon) + " has no item row or hit object");
        } else if (weapon == StoneTower::kDroneBeamWeapon &&
                   hit->colliderType != static_cast<int>(Ruvan::RHitObjectManager::ColliderTypeEnum::Beam)) {
            context.Problem("tower: the drone beam's hit object is no Beam");
        }
    }

    // The guard: a row, a unit template of the player's side and its tree.
    const auto* guard =
        RowOf<Ruvan::RUnitDataData>(*units, StoneTower::kGuardType, &Ruvan::RUnitDataData::RUnitType);
    // The guard's template and tree are both named after its row, so without the row neither can
    // be looked for.
    if (guard == nullptr) {
        context.Problem("tower: no unit row 120 for the guard");
    } else {
        const auto body = context.Find<engine::ObjectTemplate>(guard->Name, engine::AssetType::Prefabs);
        if (body == nullptr || body->Root().GetComponent<Ruvan::RNPC>() == nullptr)
            context.Problem("tower: the guard \"" + guard->Name + "\" has no template with an RNPC");
        // The tree's name is the player prefix joined to the guard's Name. It is only checked to
        // exist here; the UnitTrees check makes the guard and sees whether a tree runs.
        if (!context.Exists(std::string(Ruvan::RNPC::kPlayerTreePrefix) + guard->Name,
                            engine::AssetType::Configs))
            context.Problem("tower: the guard has no tree \"Player" + guard->Name + "\"");
    }

    // These two only have to load as templates; no component is asked of them, unlike the effects
    // below.
    for (const char* name : {StoneTower::kDroneTemplate, StoneTower::kStoneTemplate})
        if (context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs) == nullptr)
            context.Problem(std::string("tower: no template \"") + name + "\"");
    // The materials come from the tower's own list of signs, so a sign added there is checked
    // without a change here.
    for (const StoneTower::RuneSign& rune : StoneTower::RuneSigns())
        if (context.Find<engine::Material>(rune.material, engine::AssetType::Materials) == nullptr)
            context.Problem(std::string("tower: no sign material \"") + rune.material + "\"");
    for (const char* effect :
         {StoneTower::kCleanEffect, StoneTower::kHealEffect, StoneTower::kDeathTrapEffect,
          StoneTower::kBrokenEffect, StoneTower::kRecallEffect}) {
        const auto particle = context.Find<engine::ObjectTemplate>(effect, engine::AssetType::Prefabs);
        // The particle system has to be on the root object itself; a template that loads without
        // one there is reported like a missing one.
        if (particle == nullptr || particle->Root().GetComponent<engine::ParticleSystem>() == nullptr)
            context.Problem(std::string("tower: no particle effect \"") + effect + "\"");
    }
    if (!context.Exists(StoneTower::kWarningSound, engine::AssetType::Sounds))
        context.Problem(std::string("tower: no sound \"") + StoneTower::kWarningSound + "\"");
    // Both ends are included, which makes eleven rows, and each missing one is reported by itself.
    // An item given an id outside this range is not covered until the bounds are moved.
    for (int id = 30065; id <= 30075; ++id)
        if (RowOf<Ruvan::RItemDataData>(*items, id, &Ruvan::RItemDataData::RItemType) == nullptr)
            context.Problem("tower: no item row " + std::to_string(id));
}
