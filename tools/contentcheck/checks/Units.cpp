// What the unit base, the walls, the arena and the item model ask for by name: their particle
// effects (templates with a particle system at the root), world text styles (a text on the first
// child), sounds and terms; the empty-hand weapon's row, which must add nothing to the hero; the
// physics materials the units' colliders are given; and a template for the hero and for every
// unit row that carries its unit class (an RNPC, which the unit manager creates them as; the stone
// tower's a StoneTower) and the capsule collider the target searches measure it by, whose tinted
// meshes are set and whose first mesh's material takes an emission colour.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataTables.h"
#include "hero/player/RPlayer.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/arena/MovingObstacle.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"
#include "units/walls/RWall.h"

namespace {

void CheckTextStyle(tools::CheckContext& context, const char* name) {
    const auto style = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    const engine::Transform* first = style == nullptr || style->Root().GetTransform().ChildCount() == 0
                                         ? nullptr
                                         : style->Root().GetTransform().GetChild(0);
    if (first == nullptr || first->GetObject().GetComponent<engine::TextMesh>() == nullptr)
        context.Problem(std::string("units: no world text style \"") + name +
                        "\" with a text on its first child");
}

// The unit template of that name: its unit class and a capsule collider at the root, every tinted
// mesh set, the first one's material with an emission colour.
template <typename Unit>
void CheckUnitTemplate(tools::CheckContext& context, const std::string& name, const char* className) {
    const auto unitTemplate = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    const std::string where = "units: template \"" + name + "\"";
    if (unitTemplate == nullptr) return context.Problem(where + " is missing");
    const auto* unit = unitTemplate->Root().GetComponent<Unit>();
    if (unit == nullptr) return context.Problem(where + " has no " + className + " at its root");
    if (unitTemplate->Root().GetComponent<engine::CapsuleCollider>() == nullptr)
        context.Problem(where + " has no capsule collider at its root");
    if (unit->meshList.empty()) return context.Problem(where + " lists no meshes in meshList");
    for (const auto& mesh : unit->meshList)
        if (!mesh) return context.Problem(where + " has an empty entry in meshList");
    const auto material = unit->meshList.front()->GetSharedMaterial(0);
    if (material == nullptr ||
        !(material->HasProperty("_EmissionColor") || material->HasProperty("_InnerColor")))
        context.Problem(where + ": the first mesh's material has no \"_EmissionColor\" or \"_InnerColor\"");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Units) {
    using Ruvan::RUnit;
    using Ruvan::RWall;
    for (const char* effect :
         {RUnit::kFireEffect, RUnit::kElecEffect, RUnit::kIceEffect, RWall::kStrawBreakEffect,
          RWall::kStoneBreakEffect, RWall::kFenceBreakEffect, Ruvan::MovingObstacle::kSmokeEffect})
        context.CheckParticle(effect, "units: ");
    for (const char* style : {RUnit::kDamageNumberStyle, RUnit::kCriticalNumberStyle})
        CheckTextStyle(context, style);
    for (const char* sound : {RWall::kStruckSound, RWall::kBrokenSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("units: no sound \"") + sound + "\"");
    // Another check may have loaded the terms already.
    if (!engine::Localization::HasTerm(RWall::kBrokenTerm)) engine::Localization::LoadContentTerms();
    if (!engine::Localization::HasTerm(RWall::kBrokenTerm))
        context.Problem(std::string("units: no term ") + RWall::kBrokenTerm);
    for (const char* material : {"No_Friction", "Dead_Friction", "Rolling_Friction", "Bouncy_Friction"})
        if (context.Find<engine::PhysicMaterial>(material, engine::AssetType::Configs) == nullptr)
            context.Problem(std::string("units: no physics material \"") + material + "\"");

    CheckUnitTemplate<Ruvan::RPlayer>(context, Ruvan::RPlayer::kTemplateName, "RPlayer");
    if (const auto units = context.Find<Ruvan::RUnitData>(
            engine::AssetName::Lower(Ruvan::RUnitData::kAssetName), engine::AssetType::Configs)) {
        for (const auto& row : units->dataArray) {
            if (row.RUnitType == Ruvan::RUnitManager::kStoneTowerType) {
                CheckUnitTemplate<Ruvan::StoneTower>(context, row.Name, "StoneTower");
            } else {
                CheckUnitTemplate<Ruvan::RNPC>(context, row.Name, "RNPC");
            }
        }
    }

    const auto items = context.Find<Ruvan::RItemData>(engine::AssetName::Lower(Ruvan::RItemData::kAssetName),
                                                      engine::AssetType::Configs);
    const int noWeapon = static_cast<int>(Ruvan::RItemManager::RItemTypeEnum::NoWeapon);
    const Ruvan::RItemDataData* placeholder = nullptr;
    if (items != nullptr)
        for (const auto& row : items->dataArray)
            if (row.RItemType == noWeapon) placeholder = &row;
    if (placeholder == nullptr) {
        context.Problem("units: the item table has no row for the empty-hand weapon 20100");
    } else {
        // Equipping the placeholder applies its columns, so it must add nothing to the hero.
        const auto& p = *placeholder;
        const bool adds = p.MaxHP != 0 || p.HP != 0 || p.ExHP != 0 || p.MaxMana != 0 || p.SpeedUps != 0.0f ||
                          p.DamageUps != 0.0f || p.FlatDamageUps != 0.0f || p.DamageMultiplier != 0.0f ||
                          p.AttackRateUps != 0.0f || p.KnockbackUps != 0.0f || p.LuckUps != 0.0f ||
                          p.FPC != 0 || p.APC != 0 || p.SPC != 0 || p.BPC != 0 || p.Spread != 0.0f ||
                          p.FireRst != 0.0f || p.IceRst != 0.0f || p.ElecRst != 0.0f;
        if (adds)
            context.Problem("units: the empty-hand weapon 20100 has stat or path columns that are not 0");
    }
}
