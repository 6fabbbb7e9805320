// What the first level's monsters ask for: the unit types the code names come as their classes
// (100 a Burbird, 300-307 Octobits, 400 a Flowie), every unit of these classes carries the clips
// its class and its tasks play (with the events that move a hop and mark a leap), a hopper a
// weapon, a spirit its two burst weapons; the seed 29003 (a lob that makes a 400) and the egg's
// burst 25034 with their hit objects; the two explosion effects.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataTables.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/growing/BurbirdBomb.h"
#include "npcs/growing/Flowie.h"
#include "npcs/growing/Illushroom.h"
#include "npcs/monsters/Burbird.h"
#include "npcs/monsters/ElementalSpirit.h"
#include "npcs/monsters/JewelScarab.h"
#include "npcs/monsters/Jumper.h"
#include "npcs/monsters/Octobit.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// A missing clip counts as having no event, so callers need no null test of their own. The
// operation must match exactly, including case.
bool HasEvent(const engine::ClipRef& clip, std::string_view operation) {
    if (clip == nullptr) return false;
    for (const auto& event : clip->Events())
        if (event.operation == operation) return true;
    return false;
}

// Returns a pointer into the table's own rows, valid only while the table lives and its array is
// unchanged. The first match wins, and an unknown id gives null.
const Ruvan::RItemDataData* Item(const Ruvan::RItemData& items, int id) {
    for (const auto& row : items.dataArray)
        if (row.RItemType == id) return &row;
    return nullptr;
}

// The same search over the hit-object rows, with the same null result and the same limit on how
// long the pointer may be kept.
const Ruvan::RHitObjectDataData* HitObject(const Ruvan::RHitObjectData& hits, int id) {
    for (const auto& row : hits.dataArray)
        if (row.RHitObjectType == id) return &row;
    return nullptr;
}

// A weapon row that names a hit-object row.
bool IsWeapon(const Ruvan::RItemData& items, const Ruvan::RHitObjectData& hits, int id) {
    // Two steps: the id finds an item row, and that row's RHitObjectType finds the hit object. An
    // item 25034 that points to a hit object absent from the table is therefore no weapon. The
    // null test guards the second step.
    const Ruvan::RItemDataData* item = Item(items, id);
    return item != nullptr && HitObject(hits, item->RHitObjectType) != nullptr;
}

// Keeps the context and the tables by reference, so they must outlive it; one object serves all
// the rows in turn.
class MonsterCheck {
  public:
    MonsterCheck(tools::CheckContext& context, const Ruvan::RItemData& items,
                 const Ruvan::RHitObjectData& hits)
        : context_(context), items_(items), hits_(hits) {}

    // The blocks below are independent and follow the components found on the root, not the row's
    // number. A unit with several of these components goes through each matching block and can
    // collect several problems.
    void Unit(const Ruvan::RUnitDataData& row) {
        const auto unit = context_.Find<engine::ObjectTemplate>(row.Name, engine::AssetType::Prefabs);
        // A unit without a template is passed over silently.
        if (unit == nullptr) return;
        engine::SceneObject& root = unit->Root();
        // Set before any check of this unit, because Need and the messages below begin with it.
        // The trailing space lets them append their text directly.
        where_ = "monsters: unit " + std::to_string(row.RUnitType) + " \"" + row.Name + "\" ";
        // Only these numbers demand a class: 303 must be an Octobit, while 308 may be anything. A
        // mismatch does not stop the clip checks.
        if ((row.RUnitType == 100 && root.GetComponent<Ruvan::Burbird>() == nullptr) ||
            (row.RUnitType >= 300 && row.RUnitType <= 307 &&
             root.GetComponent<Ruvan::Octobit>() == nullptr) ||
            (row.RUnitType == 400 && root.GetComponent<Ruvan::Flowie>() == nullptr))
            context_.Problem(where_ + "is not of the class its type asks for");
        if (const auto* bird = root.GetComponent<Ruvan::Burbird>(); bird != nullptr) {
            Need(bird->animAngry, "animAngry");
            Need(bird->animRush, "animRush");
        }
        if (const auto* octobit = root.GetComponent<Ruvan::Octobit>(); octobit != nullptr) {
            Need(octobit->animFly, "animFly");
            Need(octobit->animFlyUp, "animFlyUp");
            Need(octobit->animFlyDown, "animFlyDown");
            Need(octobit->animLanded, "animLanded");
            // A missing attack clip and a clip without the event both end here, since HasEvent is
            // false for null.
            if (!HasEvent(octobit->animAttack, "Attack"))
                context_.Problem(where_ + "shoots by no Attack event");
        }
        if (const auto* jumper = root.GetComponent<Ruvan::Jumper>(); jumper != nullptr) {
            Need(jumper->animJump, "animJump");
            // Both events are required. When the clip itself is missing, the unit gets this
            // problem as well as the one from Need.
            if (!HasEvent(jumper->animJump, "StartJumpMove") || !HasEvent(jumper->animJump, "StopJumpMove"))
                context_.Problem(where_ + "has a jump clip without StartJumpMove and StopJumpMove");
            // The empty test comes first, so entry 0 is read only when it exists.
            if (row.RWeaponType.empty() || !IsWeapon(items_, hits_, row.RWeaponType[0]))
                context_.Problem(where_ + "has no weapon to hop with");
        }
        if (const auto* scarab = root.GetComponent<Ruvan::JewelScarab>(); scarab != nullptr) {
            Need(scarab->animJumpAttack, "animJumpAttack");
            Need(scarab->animLanded, "animLanded");
            if (!HasEvent(scarab->animJumpAttack, "Jump") || !HasEvent(scarab->animJumpAttack, "Landing"))
                context_.Problem(where_ + "has a leap clip without Jump and Landing");
        }
        if (const auto* growing = root.GetComponent<Ruvan::RGrowingNPC>(); growing != nullptr)
            Need(growing->animGrow, "animGrow");
        if (root.GetComponent<Ruvan::ElementalSpirit>() != nullptr) {
            // The burst weapons are the second and third entries; the first is not tested here.
            // With a list of two, index 1 is looked up, and index 2 is reported because the size 2
            // is not above it.
            for (std::size_t i : {std::size_t{1}, std::size_t{2}})
                if (row.RWeaponType.size() <= i || !IsWeapon(items_, hits_, row.RWeaponType[i]))
                    context_.Problem(where_ + "has no burst weapon " + std::to_string(i));
        }
    }

  private:
    void Need(const engine::ClipRef& clip, const char* field) {
        if (clip == nullptr) context_.Problem(where_ + "sets no " + field);
    }

    tools::CheckContext& context_;
    const Ruvan::RItemData& items_;
    const Ruvan::RHitObjectData& hits_;
    // Start of the message for the unit being checked, overwritten by each call of Unit.
    std::string where_;
};

}  // namespace

// The effects need no table and come first, so they are reported even if the check ends at a
// missing table.
STONETOWER_CONTENT_CHECK(Monsters) {
    for (const char* effect : {Ruvan::Illushroom::kExplosionEffect, Ruvan::BurbirdBomb::kBurstEffect}) {
        const auto particle = context.Find<engine::ObjectTemplate>(effect, engine::AssetType::Prefabs);
        if (particle == nullptr || particle->Root().GetComponent<engine::ParticleSystem>() == nullptr)
            context.Problem(std::string("monsters: no particle effect \"") + effect + "\"");
    }
    const auto units =
        context.Find<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName, engine::AssetType::Configs);
    const auto items =
        context.Find<Ruvan::RItemData>(Ruvan::RItemData::kAssetName, engine::AssetType::Configs);
    const auto hits =
        context.Find<Ruvan::RHitObjectData>(Ruvan::RHitObjectData::kAssetName, engine::AssetType::Configs);
    if (units == nullptr || items == nullptr || hits == nullptr)
        return context.Problem("monsters: the unit, item or hit-object table is missing");

    // The message spells out 25034 while the test uses the constant, so a change of the constant
    // needs a change of the text; the same goes for 29003 and 400 below.
    if (!IsWeapon(*items, *hits, Ruvan::BurbirdBomb::kBurstWeapon))
        context.Problem("monsters: no egg burst weapon 25034 with its hit object");
    const Ruvan::RItemDataData* seed = Item(*items, Ruvan::Flowie::kSeedWeapon);
    // A missing seed leaves lob null as well, and the condition below tests each pointer before
    // reading through it. Any failing part gives the same single message: no seed row, a unit
    // other than 400, no hit object, or a movement other than Projectile.
    const Ruvan::RHitObjectDataData* lob = seed != nullptr ? HitObject(*hits, seed->RHitObjectType) : nullptr;
    if (seed == nullptr || seed->RUnitType != 400 || lob == nullptr ||
        lob->moveType != static_cast<int>(Ruvan::RHitObjectManager::MoveTypeEnum::Projectile))
        context.Problem("monsters: the seed 29003 is no lob that makes a unit 400");

    // Built only after the null test above, since it takes references to the tables; items and
    // hits stay in scope for as long as it is used.
    MonsterCheck check(context, *items, *hits);
    for (const auto& row : units->dataArray)
        check.Unit(row);
}
