// Every unit row made as the game makes it, headless, on the side it fights for (kinds tower and
// totem and the tower's guard on the player's, every other on the enemies'): its template carries a tree
// owner and the unit switches to the tree of its name and side when it is set up. A tree with a task that
// needs what the unit lacks (a weapon, its reach, a special attack) is refused then, with an error that names
// tree, task and unit, which fails the check.

#include <cstdint>
#include <string>

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RUnitDataData.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/tower/StoneTower.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/manager/RUnitManager.h"

STONETOWER_CONTENT_CHECK(UnitTrees) {
    using Manager = Ruvan::RUnitManager;
    using Clan = Manager::ClanTypeEnum;
    Ruvan::RDataSaver::FillTables();
    Ruvan::RHitObjectManager::Initialize();
    for (const Ruvan::RUnitDataData& row : Ruvan::RDataSaver::RUnitDataDic()) {
        const std::int32_t type = row.RUnitType;
        const std::uint32_t flag = Ruvan::RUnitDataData::ParseUnitFlag(row.UnitFlag);
        const bool playerSide =
            Manager::IsTower(flag) || Manager::IsTotem(flag) || type == Ruvan::StoneTower::kGuardType;
        const Clan clan = playerSide ? Clan::Player : Clan::Enemy;
        engine::SceneObject* unit = Manager::CreateNPC(clan, type, {0.0f, 0.0f, 20.0f});
        const std::string which = "unit " + std::to_string(type) + " (" + row.Name + ")";
        if (unit == nullptr) {
            context.Problem("unit trees: " + which + " could not be made");
            continue;
        }
        const auto* owner = unit->GetComponent<engine::BehaviourTreeOwner>();
        if (owner == nullptr)
            context.Problem("unit trees: the template of " + which + " has no BehaviourTreeOwner");
        else if (!owner->IsTreeRunning())
            context.Problem("unit trees: " + which + " runs no behaviour tree");
    }
    Manager::DestroyAllNPC(true);
}
