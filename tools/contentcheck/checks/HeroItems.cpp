// What the hero's shield, items, modes and death ask for by name: the effects of a broken item, of
// super and omnidirection mode and of rising again, the force field's template, the shield's and
// pick-up sounds, the dead body's physics material, and the item rows of every id the code names
// (the coin shield, the rings with rules of their own, the golden rings, the resurrection item with
// its model template, and the passive items with special effects).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RDataTables.h"
#include "hero/player/PassiveItemEffects.h"
#include "hero/player/PlayerAttribute.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::PassiveItemEffects;
using Ruvan::RPlayer;
using Ruvan::RWeapon;

// Returns the first row with this id, or null if there is none. The pointer leads into the table,
// so it must not outlive it.
const Ruvan::RItemDataData* Row(const Ruvan::RItemData& items, std::int32_t id) {
    for (const auto& item : items.dataArray)
        if (item.RItemType == id) return &item;
    return nullptr;
}

// Checks the ids named in code against the item table. Some only need a row, while the shield, the
// rings and the resurrection item must also meet a condition on what the row holds.
void CheckItemRows(tools::CheckContext& context) {
    const auto items = context.Find<Ruvan::RItemData>(engine::AssetName::Lower(Ruvan::RItemData::kAssetName),
                                                      engine::AssetType::Configs);
    if (items == nullptr) return;  // the tables' check reports it
    const auto ring = static_cast<std::int32_t>(RWeapon::CategoryEnum::Equipment);
    // Records a missing row itself and returns null, so a caller only has to guard its further
    // tests and never reports the absence a second time. The text in what appears only in the
    // message.
    const auto need = [&](std::int32_t id, const char* what) -> const Ruvan::RItemDataData* {
        const Ruvan::RItemDataData* row = Row(*items, id);
        if (row == nullptr)
            context.Problem("hero items: no item row " + std::to_string(id) + " (" + what + ")");
        return row;
    };

    if (const auto* shield = need(RPlayer::kCoinShield, "the coin shield"); shield != nullptr) {
        // Both conditions share one message. ExHP is tested as "not above 0", which also reports a
        // NaN.
        if (shield->ItemClass != static_cast<std::int32_t>(RWeapon::ClassEnum::Shield) ||
            !(shield->ExHP > 0.0f))
            context.Problem("hero items: the coin shield must be a shield (class 60) with ExHP above 0");
    }
    // The golden rings are given as first, first + 1 and last, which covers the range without a
    // gap as long as it spans three ids. If it were 10 to 13, id 12 would go untested, so a longer
    // range needs more entries here.
    for (const std::int32_t id : {RPlayer::kAntiDizzyRing, Ruvan::PlayerAttribute::kDefenseTradeRing,
                                  Ruvan::PlayerAttribute::kDefenseMeleeRing, RPlayer::kFirstGoldenRing,
                                  RPlayer::kFirstGoldenRing + 1, RPlayer::kLastGoldenRing}) {
        const auto* row = need(id, "a ring");
        if (row != nullptr && row->ItemCategory != ring)
            context.Problem("hero items: item " + std::to_string(id) + " must be a ring (ItemCategory 3)");
    }
    // The template is looked up under the row's Name and not under a fixed name, so the table and
    // the prefab must be renamed together.
    if (const auto* feather = need(RPlayer::kResurrectionItem, "the resurrection item"); feather != nullptr) {
        if (context.Find<engine::ObjectTemplate>(feather->Name, engine::AssetType::Prefabs) == nullptr)
            context.Problem("hero items: the resurrection item's model template \"" + feather->Name +
                            "\" is missing");
    }
    // This list is kept by hand: an id added to PassiveItemEffects is checked only after it is
    // added here. The heal and mana ranges are written as first, first + 1 and last, so each is
    // covered fully only while it spans three ids.
    const std::int32_t special[] = {PassiveItemEffects::kDifficulty,
                                    PassiveItemEffects::kDiscount,
                                    PassiveItemEffects::kMarkup,
                                    PassiveItemEffects::kMagnet,
                                    PassiveItemEffects::kHeartLuck,
                                    PassiveItemEffects::kStealing,
                                    PassiveItemEffects::kSticky,
                                    PassiveItemEffects::kFirstHeal,
                                    PassiveItemEffects::kFirstHeal + 1,
                                    PassiveItemEffects::kLastHeal,
                                    PassiveItemEffects::kFirstMana,
                                    PassiveItemEffects::kFirstMana + 1,
                                    PassiveItemEffects::kLastMana,
                                    PassiveItemEffects::kTowerRepair,
                                    PassiveItemEffects::kTowerHealth,
                                    PassiveItemEffects::kRuneMod1,
                                    PassiveItemEffects::kRuneReset,
                                    PassiveItemEffects::kRuneOverclock,
                                    PassiveItemEffects::kRuneExtend,
                                    PassiveItemEffects::kRuneOverload,
                                    PassiveItemEffects::kRuneReactiveArmor,
                                    PassiveItemEffects::kRuneDeathTrap,
                                    PassiveItemEffects::kRuneGuardianDrone,
                                    PassiveItemEffects::kRuneForcedRecall,
                                    PassiveItemEffects::kPiggyBank,
                                    PassiveItemEffects::kBagSlot,
                                    PassiveItemEffects::kRingSlot,
                                    PassiveItemEffects::kTradeSkill,
                                    PassiveItemEffects::kManaCharge,
                                    PassiveItemEffects::kAssassin};
    // The returned row is not used; for these items it is enough that the row exists.
    for (const std::int32_t id : special)
        need(id, "a passive item with an effect of its own");
}

}  // namespace

// A missing item table ends only CheckItemRows; the effects, the template, the material and the
// sounds below are looked up by name and are still checked.
STONETOWER_CONTENT_CHECK(HeroItems) {
    CheckItemRows(context);
    for (const char* effect : {RPlayer::kItemBrokenEffect, RPlayer::kSuperEffect,
                               RPlayer::kOmnidirectionEffect, RPlayer::kHeartBrokenEffect}) {
        const auto found = context.Find<engine::ObjectTemplate>(effect, engine::AssetType::Prefabs);
        // The ParticleSystem must sit on the template's root; one on a child alone does not
        // satisfy this test. The null test comes first because Root() is called through the
        // pointer.
        if (found == nullptr || found->Root().GetComponent<engine::ParticleSystem>() == nullptr)
            context.Problem(std::string("hero items: no particle effect \"") + effect + "\"");
    }
    // Only the template's existence is tested here, without looking at its components.
    if (!context.Exists(RPlayer::kForceFieldTemplate, engine::AssetType::Prefabs))
        context.Problem(std::string("hero items: no template \"") + RPlayer::kForceFieldTemplate + "\"");
    // The material is fetched as a PhysicMaterial and not just tested for existence, so null here
    // means that no asset of that type was obtained under the name.
    if (context.Find<engine::PhysicMaterial>(RPlayer::kDeadMaterial, engine::AssetType::Configs) == nullptr)
        context.Problem(std::string("hero items: no physics material \"") + RPlayer::kDeadMaterial + "\"");
    // Each missing sound gets a problem of its own, so one run names them all.
    for (const char* sound :
         {RPlayer::kRaiseShieldSound, RPlayer::kHitShieldSound, RPlayer::kCounterShieldSound,
          RPlayer::kShieldBrokenSound, RPlayer::kDizzySound, RPlayer::kPickupSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("hero items: no sound \"") + sound + "\"");
}
