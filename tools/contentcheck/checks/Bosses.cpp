// What the bosses ask for: a drop pool for each of the eight families, the huge bird's weapons with
// their hit-object rows, its two unit rows as its classes with the clips and children their tasks
// use, and the effects it places.

#include <set>
#include <string>
#include <string_view>

#include "behaviour/hugebird/ActionHugeBurbirdFall.h"
#include "engine/anim/ClipOperations.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/data/RDataTables.h"
#include "items/model/RItemManager.h"
#include "npcs/bosses/BossRules.h"
#include "npcs/bosses/HugeBurbird.h"
#include "npcs/bosses/HugeBurbirdElite.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Pool = Ruvan::RItemManager::RItemPoolTypeEnum;

// Works from the table row to the template to its component, and returns at the first of these
// that is missing because the later tests read through it. Once a HugeBurbird is found, the
// remaining problems are collected together. The name serves both as the row's Name and as the
// template's name, so the two must stay equal.
void CheckBird(tools::CheckContext& context, const Ruvan::RUnitData& units, std::string_view name) {
    const std::string where = "bosses: the huge bird \"" + std::string(name) + "\"";
    bool found = false;
    for (const auto& row : units.dataArray)
        found = found || row.Name == name;
    if (!found) return context.Problem(where + " has no unit row");
    const auto unit = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    // bird is null both when the template is missing and when its root has no HugeBurbird, so the
    // single test below covers both cases.
    const auto* bird = unit != nullptr ? unit->Root().GetComponent<Ruvan::HugeBurbird>() : nullptr;
    if (bird == nullptr) return context.Problem(where + " is not a HugeBurbird");
    // A plain HugeBurbird in the elite's template would pass the test above, so the elite's class
    // is tested separately. There is no return here: the fields read below belong to the base
    // class and can still be checked.
    if (name == "HugeBurbirdElite" && dynamic_cast<const Ruvan::HugeBurbirdElite*>(bird) == nullptr)
        context.Problem(where + " is not a HugeBurbirdElite");
    if (bird->model.Get() == nullptr || bird->targetIndicator.Get() == nullptr)
        context.Problem(where + " does not name its model and targetIndicator");
    // The clips are gathered in an array so that one loop can test them. The message does not say
    // which one is absent, and two empty clips give it twice.
    const engine::ClipRef clips[] = {bird->animAngry,  bird->animDash,    bird->animExhausted,
                                     bird->animLanded, bird->animLanding, bird->animTakeoff,
                                     bird->animFlap,   bird->animWalk};
    for (const auto& clip : clips)
        if (clip == nullptr) context.Problem(where + " lacks one of the clips its tasks play");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Bosses) {
    const auto pools =
        context.Find<Ruvan::RItemPoolData>(Ruvan::RItemPoolData::kAssetName, engine::AssetType::Configs);
    const auto items =
        context.Find<Ruvan::RItemData>(Ruvan::RItemData::kAssetName, engine::AssetType::Configs);
    const auto hits =
        context.Find<Ruvan::RHitObjectData>(Ruvan::RHitObjectData::kAssetName, engine::AssetType::Configs);
    const auto units =
        context.Find<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName, engine::AssetType::Configs);
    // The tests below dereference these four tables, so a single missing one ends the whole check,
    // including the parts about clip operations and effects that do not read a table.
    if (pools == nullptr || items == nullptr || hits == nullptr || units == nullptr)
        return context.Problem("bosses: a pool, item, hit-object or unit table is missing");

    std::set<int> poolIds;
    for (const auto& row : pools->dataArray)
        poolIds.insert(row.RItemPoolType);
    // The table holds pool types as plain integers, so each enum value is cast before the lookup,
    // and the message shows that number. A new boss family needs its pool added to this list.
    for (const Pool pool : {Pool::ForestQueen, Pool::HugeBurbird, Pool::Balrog, Pool::Snowman,
                            Pool::BallLightning, Pool::Colony, Pool::ForestKing, Pool::DarkLord})
        if (!poolIds.contains(static_cast<int>(pool)))
            context.Problem("bosses: no boss drop pool " + std::to_string(static_cast<int>(pool)));

    std::set<int> hitIds;
    for (const auto& row : hits->dataArray)
        hitIds.insert(row.RHitObjectType);
    // Follows each weapon through two tables: the weapon id finds an item row, and that row's
    // RHitObjectType must be among the hit-object ids. For example, a weapon whose item row names
    // hit object 7 passes only if the hit-object table has a row 7.
    for (const int weapon : {Ruvan::HugeBurbird::kEggBombWeapon, Ruvan::HugeBurbird::kFeatherWeapon,
                             Ruvan::HugeBurbird::kDebrisWeapon, Ruvan::HugeBurbird::kImpactWeapon,
                             Ruvan::HugeBurbird::kDashTouchWeapon, Ruvan::HugeBurbirdElite::kLobWeapon}) {
        // Points into the item table, which items keeps alive. The loop does not stop at a match,
        // so with duplicate ids the last row is the one tested.
        const Ruvan::RItemDataData* row = nullptr;
        for (const auto& item : items->dataArray)
            if (item.RItemType == weapon) row = &item;
        // A missing item row and a missing hit-object row share one message; the null test comes
        // first because the second test reads the row.
        if (row == nullptr || !hitIds.contains(row->RHitObjectType))
            context.Problem("bosses: the huge bird's weapon " + std::to_string(weapon) +
                            " has no item row with a hit-object row");
    }
    CheckBird(context, *units, "HugeBurbird");
    CheckBird(context, *units, "HugeBurbirdElite");
    // These names are looked up in the registry of clip operations and not in the birds' clips, so
    // the test is made once and not for each bird.
    for (const char* operation : {"FeatherAttack", "TakeOff"})
        if (!engine::ClipOperations::IsRegistered(operation))
            context.Problem(std::string("bosses: no clip operation \"") + operation + "\"");
    context.CheckParticle(Ruvan::BossRules::kGroundMarker, "bosses: ");
    context.CheckParticle(Ruvan::ActionHugeBurbirdFall::kImpactEffect, "bosses: ");
}
