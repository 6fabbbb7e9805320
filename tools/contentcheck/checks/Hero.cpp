// What the hero asks for by name: its template's pieces (the hands, the target marker, the charge,
// dizzy and melee-range effects, the shield's box and the force field's sphere collider, the
// animation player, every clip and arm mask, the swing clips' hit and end events), the charge's
// effect and the sounds of its shots, charges and swings; and, for every weapon it can hold in a
// hand (the ranged and melee weapons of pool 1000), a model template named after the weapon, with a
// "muzzle" child on a wand, and a charge time on a charging wand.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/data/RDataTables.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::RPlayer;
using Ruvan::RWeapon;

// Compares operation names exactly and stops at the first match. The clip is dereferenced without
// a test, so callers must pass one that is set.
bool HasEvent(const engine::ClipRef& clip, const char* operation) {
    for (const engine::ClipEvent& event : clip->Events())
        if (event.operation == operation) return true;
    return false;
}

// Gathers every problem of the hero's template in one pass. Only a missing template or a missing
// RPlayer ends it early, as the tests below read the fields of that component.
void CheckHeroTemplate(tools::CheckContext& context) {
    const auto hero =
        context.Find<engine::ObjectTemplate>(RPlayer::kTemplateName, engine::AssetType::Prefabs);
    if (hero == nullptr) return;  // the units' check reports it
    const engine::SceneObject& root = hero->Root();
    const std::string where = std::string("hero: template \"") + RPlayer::kTemplateName + "\"";
    const auto* player = root.GetComponent<RPlayer>();
    if (player == nullptr) return;  // the units' check reports it
    if (root.GetComponent<engine::AnimationPlayer>() == nullptr)
        context.Problem(where + " has no AnimationPlayer at its root");
    if (root.GetComponent<engine::BoxCollider>() == nullptr)
        context.Problem(where + " has no box collider (the shield) at its root");
    if (root.GetComponent<engine::SphereCollider>() == nullptr)
        context.Problem(where + " has no sphere collider (the force field) at its root");

    // Each reference is reduced to a bool beside its field name, so fields of different types fit
    // one table and one loop can name those that are unset. A new required field of RPlayer needs
    // a line here to be checked.
    const struct {
        const char* name;
        bool set;
    } pieces[] = {{"RightHand", static_cast<bool>(player->RightHand)},
                  {"LeftHand", static_cast<bool>(player->LeftHand)},
                  {"TargetPoint", static_cast<bool>(player->TargetPoint)},
                  {"ChargeEffect", static_cast<bool>(player->ChargeEffect)},
                  {"ChargeEffectEnergy", static_cast<bool>(player->ChargeEffectEnergy)},
                  {"ChargeEffectSparks", static_cast<bool>(player->ChargeEffectSparks)},
                  {"ChargeEffectGlow", static_cast<bool>(player->ChargeEffectGlow)},
                  {"DizzyStars", static_cast<bool>(player->DizzyStars)},
                  {"MeleeRangeOutline", static_cast<bool>(player->MeleeRangeOutline)},
                  {"MeleeRangeGlow", static_cast<bool>(player->MeleeRangeGlow)},
                  {"_rightArmMask", static_cast<bool>(player->_rightArmMask)},
                  {"_leftArmMask", static_cast<bool>(player->_leftArmMask)},
                  {"_bothArmsMask", static_cast<bool>(player->_bothArmsMask)}};
    for (const auto& piece : pieces)
        if (!piece.set) context.Problem(where + " does not set " + piece.name);

    // The order of this table matters: the swing test below takes entries 5 and 6 by index,
    // counted from 0, which are _animSlash and _animSlashTwoHanded. Add new clips at the end, or
    // adjust those indices. The entries refer to the player's own fields, which hero keeps alive.
    const struct {
        const char* name;
        const engine::ClipRef& clip;
    } clips[] = {{"_animStand", player->_animStand},
                 {"_animStandMelee", player->_animStandMelee},
                 {"_animStandTwoHanded", player->_animStandTwoHanded},
                 {"_animStandBlock", player->_animStandBlock},
                 {"_animRun", player->_animRun},
                 {"_animSlash", player->_animSlash},
                 {"_animSlashTwoHanded", player->_animSlashTwoHanded},
                 {"_animShoot", player->_animShoot},
                 {"_animShootMove", player->_animShootMove},
                 {"_animChargeWand", player->_animChargeWand},
                 {"_animDraw", player->_animDraw},
                 {"_animFall", player->_animFall},
                 {"_animParry", player->_animParry}};
    for (const auto& clip : clips)
        if (!clip.clip) context.Problem(where + " has no clip " + clip.name);
    // Both swing clips must carry both events, so a clip with neither gives two problems, one for
    // each event.
    for (const auto& swing : {clips[5], clips[6]}) {
        // An unset clip has already been reported by the loop above, and HasEvent would
        // dereference it.
        if (!swing.clip) continue;
        for (const char* event : {RPlayer::kMeleeAttackEvent, RPlayer::kMeleeAttackDoneEvent})
            if (!HasEvent(swing.clip, event))
                context.Problem(where + ": the swing clip " + swing.name + " has no event \"" + event + "\"");
    }
}

// The models of the weapons the hero can hold: the ranged and melee weapons pool 1000 lists.
void CheckWeaponModels(tools::CheckContext& context) {
    // Both tables are needed: the pool gives the weapon ids, and the item rows give each weapon's
    // name, category, class and cooldown.
    const auto items = context.Find<Ruvan::RItemData>(engine::AssetName::Lower(Ruvan::RItemData::kAssetName),
                                                      engine::AssetType::Configs);
    const auto pools = context.Find<Ruvan::RItemPoolData>(
        engine::AssetName::Lower(Ruvan::RItemPoolData::kAssetName), engine::AssetType::Configs);
    if (items == nullptr || pools == nullptr) return;  // the tables' check reports them
    const auto heroPool = static_cast<std::int32_t>(Ruvan::RItemManager::RItemPoolTypeEnum::PlayerWeapons);
    // The loop goes on after a match, so if several rows carry the hero's pool type, the lists of
    // all of them are checked.
    for (const auto& pool : pools->dataArray) {
        if (pool.RItemPoolType != heroPool) continue;
        for (const std::string& entry : pool.RItemList) {
            std::int32_t id = 0;
            // The id is the part of the entry before the first underscore. In "1001_5" the
            // underscore is at index 4; from_chars reads 1001 and stops there, so the entry is
            // used. In "10a1_5" it stops at the "a", index 2, short of the underscore, and the
            // entry is skipped.
            const auto bar = entry.find('_');
            if (bar == std::string::npos ||
                std::from_chars(entry.data(), entry.data() + bar, id).ptr != entry.data() + bar)
                continue;  // the tables' check reports it
            // Points into the item table. The search runs to the end, so the last of several rows
            // with the same id is used.
            const Ruvan::RItemDataData* row = nullptr;
            for (const auto& item : items->dataArray)
                if (item.RItemType == id) row = &item;
            // A listed id without an item row is passed over with no problem recorded here.
            if (row == nullptr) continue;
            // The row stores its category as a number, cast here for the comparison. A pool entry
            // of another category needs no model for the hero's hand and is skipped.
            const auto category = static_cast<RWeapon::CategoryEnum>(row->ItemCategory);
            if (category != RWeapon::CategoryEnum::Ranged && category != RWeapon::CategoryEnum::Melee)
                continue;
            const std::string where = "hero: weapon " + std::to_string(id) + " \"" + row->Name + "\"";
            // The row's Name is also the template's name, so renaming a weapon in the table means
            // renaming its model as well.
            const auto model = context.Find<engine::ObjectTemplate>(row->Name, engine::AssetType::Prefabs);
            if (model == nullptr) {
                context.Problem(where + " has no model template of its name");
                // Goes on to the next entry, because the muzzle test below needs the model's root.
                // The cooldown of this weapon is therefore not tested until its model is found.
                continue;
            }
            const auto weaponClass = static_cast<RWeapon::ClassEnum>(row->ItemClass);
            // Three classes count as wands for the muzzle test, while the cooldown test below
            // applies to ChargedWand alone.
            const bool wand = weaponClass == RWeapon::ClassEnum::Wand ||
                              weaponClass == RWeapon::ClassEnum::ChargedWand ||
                              weaponClass == RWeapon::ClassEnum::SpecialWand;
            if (wand && model->Root().GetTransform().Find(RPlayer::kMuzzleName) == nullptr)
                context.Problem(where + ": a wand's model needs a child \"" + RPlayer::kMuzzleName + "\"");
            // Written as "not above 0" so that a NaN is reported along with zero and negative
            // values; a Cooldown of 0.5 passes.
            if (weaponClass == RWeapon::ClassEnum::ChargedWand && !(row->Cooldown > 0.0f))
                context.Problem(where + ": a charging wand needs a Cooldown (its charge time) above 0");
        }
    }
}

}  // namespace

// The parts run independently: a missing template or table ends only its own helper, and the
// effect and the sounds are still checked.
STONETOWER_CONTENT_CHECK(Hero) {
    CheckHeroTemplate(context);
    CheckWeaponModels(context);
    context.CheckParticle(RPlayer::kChargeDoneEffect, "hero: ");
    // Only the presence of each sound is tested here. A sound constant added to RPlayer is covered
    // once it is listed.
    for (const char* sound :
         {RPlayer::kChargingSound, RPlayer::kChargeDoneSound, RPlayer::kChargingUpgradeSound,
          RPlayer::kRaiseSwordSound, RPlayer::kSwordSlashSound, RPlayer::kMagicBallSound,
          RPlayer::kBlastWandSound, RPlayer::kArrowSound, RPlayer::kBubbleSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("hero: no sound \"") + sound + "\"");
}
