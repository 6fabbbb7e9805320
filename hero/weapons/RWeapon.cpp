/*
 * Builds hit objects from an item row and a wielder. CreateHitObject works in a fixed order: base
 * damage, row values, placement, collider, hero bonuses, later-pass terms, then OnCreate. Shoot,
 * the attacks and the throws call it and then adjust the object it returns, so they must handle
 * its null. CreateSubHitObject is a separate, shorter path that takes side, owner and position
 * from a parent object instead of a unit, and Summon makes an NPC without using the factory.
 */
#include "hero/weapons/RWeapon.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/stats/NumAlgorithm.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using Clan = RUnitManager::ClanTypeEnum;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;
using ColliderTypeEnum = RHitObjectManager::ColliderTypeEnum;
using engine::Vector3;

// Ownership is a match of IDs, so with no hero instance nothing counts as the hero's.
bool IsHeroOwned(const RHitObject& h) {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && h.ownerUID == hero->ID;
}

// The run's tower when it has that rune and the point lies in its effect range.
bool InTowerRange(std::int32_t StoneTower::*rune, const Vector3& point) {
    // The rune arrives as a pointer to member, so one helper serves each rune field; without a
    // tower the answer is false.
    const StoneTower* tower = RUnitManager::StoneTower().Get();
    return tower != nullptr && tower->*rune > 0 && tower->IsInEffectRange(point);
}

float Passes() {
    return static_cast<float>(RUnitManager::NewGamePlusCount());
}

// Both ends are included. The test uses the enum's numeric values, so renumbering MoveTypeEnum
// would change which moves fall in the range.
bool IsMoveBetween(MoveTypeEnum move, int low, int high) {
    const auto m = static_cast<int>(move);
    return m >= low && m <= high;
}

}  // namespace

// A unit that has the Player type but is not an RPlayer also gives null, through the dynamic_cast.
RPlayer* RWeapon::AsHero(RUnit* unit) {
    if (unit == nullptr || unit->RUnitType != static_cast<std::int32_t>(RUnitManager::RUnitTypeEnum::Player))
        return nullptr;
    return dynamic_cast<RPlayer*>(unit);
}

RHitObject* RWeapon::CreateHitObject(RUnit* unit, const Vector3& offsetPos) {
    if (unit == nullptr) return nullptr;
    const std::int32_t key = data.RHitObjectType;
    RHitObject* h = RHitObjectManager::FetchHitObject(key);
    // Leaving here keeps the row lookup below from running for a type that could not be fetched.
    if (h == nullptr) return nullptr;
    const RHitObjectDataData& row = RDataSaver::RHitObjectDataDic().Get(key);
    RPlayer* hero = AsHero(unit);
    const engine::Transform& body = unit->GetTransform();
    h->clanType = unit->clanType;
    h->ownerUID = unit->ID;
    h->isOwnerPhantom = unit->unitState.isPhantom;
    // Cleared first, then set near the end only when the weapon asks for it and the hero is not
    // the owner.
    h->noVisualEffect = false;

    // Damage; the multipliers of the later steps apply to it.
    if (hero == nullptr) {
        // A monster adds its own damage to the weapon's flat part; AttackWithoutUnitDamage later
        // takes that same amount off again.
        h->attackDamage = unit->GetDamage() + data.FlatDamageUps;
    } else if (RItemManager::IsActiveItem(itemType)) {
        // Active items use neither the hero's damage stats nor the doubling for super mode and
        // Overload, which sits in the other branch.
        h->attackDamage = data.FlatDamageUps;
        if (Passes() >= 1.0f) h->attackDamage *= Passes() * RUnitManager::NGPHealthMultiplier;
    } else {
        // A swing counts only the weapon's DamageUps. The hero's own damage stats enter through
        // the ranged formula alone.
        if (GetCategory() == CategoryEnum::Melee) {
            h->attackDamage = data.DamageUps;
            if (Passes() > 0.0f) h->attackDamage *= Passes() * RUnitManager::NGPHealthMultiplier;
        } else {
            h->attackDamage = NumAlgorithm::GetDamage(hero->damageUps + data.DamageUps,
                                                      hero->flatDamageUps + data.FlatDamageUps,
                                                      hero->damageMultiplier + data.DamageMultiplier);
        }
        // Super mode and the Overload rune double it once between them.
        if (hero->IsSuper() || InTowerRange(&StoneTower::zoneOverload, body.GetPosition()))
            h->attackDamage *= 2.0f;
    }

    h->knockback = data.KnockbackUps;
    h->speed = row.speed;
    h->duration = row.duration;
    h->attackSpeed = row.attackSpeed;
    // The unit's facing is only the default heading; Shoot and the throws replace it after the
    // factory returns.
    h->dir = body.GetForward();
    h->SetForward(h->dir);
    h->fireDamage = data.FireDmg;
    h->iceDamage = data.IceDmg;
    h->elecDamage = data.ElecDmg;
    h->firePos = body.GetPosition() + offsetPos;
    // A nonzero TargetType in the row wins. Otherwise the Player side targets Enemy, and any other
    // side targets Player.
    h->targetClanType = row.TargetType != 0              ? static_cast<Clan>(row.TargetType)
                        : unit->clanType == Clan::Player ? Clan::Enemy
                                                         : Clan::Player;
    h->trackingLevel = row.trackLevel;
    h->bounce = key == kBouncingShotType ? 1 : 0;

    const auto rowMove = static_cast<MoveTypeEnum>(row.moveType);
    if (engine::Transform* t = h->GetTransform(); t != nullptr) {
        // A binding object gets its parent first, so that offsetPos is then read in the unit's
        // local space. Others are put at the world launch point.
        if (rowMove == MoveTypeEnum::Binding || rowMove == MoveTypeEnum::Binding_Melee) {
            t->SetParent(&unit->GetTransform(), true);
            t->SetLocalPosition(offsetPos);
        } else {
            t->SetPosition(h->firePos);
        }
    }

    h->colliderData.FromRow(row);
    h->colliderData.ItemType = itemType;
    h->colliderData.unitType = data.RUnitType;
    // The ring effects below write through this reference into the object's own collider data, so
    // the const row stays as it is for later shots.
    RColliderData& shape = h->colliderData;

    if (hero != nullptr) {
        if (InTowerRange(&StoneTower::zoneExtend, body.GetPosition())) {
            // A longer beam; anything else lives half again as long.
            if (shape.colliderType == ColliderTypeEnum::Beam) {
                h->speed *= 1.5f;
            } else {
                h->duration *= 1.5f;
            }
        }
        // A count of 1 doubles the speed and 2 triples it. This has to come before Configure, or a
        // beam would get its length without the ring.
        h->speed *= static_cast<float>(hero->CheckEquipment(kShotSpeedRing) + 1);
    }
    // The beam's length is its speed as it stands now.
    BeamController::Configure(*h);

    if (hero != nullptr) {
        h->knockback += 8.0f * static_cast<float>(hero->CheckEquipment(kKnockbackRing));
        const ClassEnum weaponClass = GetClass();
        if (GetCategory() == CategoryEnum::Melee) {
            const bool wide = hero->CheckEquipment(kWideSwingRing) > 0;
            const bool round = hero->CheckEquipment(kRoundSwingRing) > 0;
            if (wide) shape.radius *= 1.5f;
            if (round) shape.angle = 360.0f;
            // Alone this ring doubles the swing's damage; together with the wide, round and fast
            // rings it triples it, so 10 becomes 20 or 30.
            if (hero->CheckEquipment(kHeavySwingRing) > 0)
                h->attackDamage *= wide && round && hero->CheckEquipment(kFastSwingRing) > 0 ? 3.0f : 2.0f;
        } else if (GetCategory() == CategoryEnum::Ranged &&
                   (weaponClass == ClassEnum::Wand || weaponClass == ClassEnum::ChargedWand) &&
                   (hero->CheckEquipment(kBigShotRing) > 0 || hero->IsSuper())) {
            // The ring and super mode share one doubling and do not stack. A beam grows in x and y
            // but keeps z; a sphere's transform grows with its radius so that the visible size
            // follows the hit area. Other shapes gain only the knockback.
            if (shape.colliderType == ColliderTypeEnum::Beam) {
                shape.size.x *= 2.0f;
                shape.size.y *= 2.0f;
            } else if (shape.colliderType == ColliderTypeEnum::Sphere) {
                shape.radius *= 2.0f;
                if (engine::Transform* t = h->GetTransform(); t != nullptr)
                    t->SetLocalScale(t->GetLocalScale() * 2.0f);
            }
            h->knockback += 2.0f;
        }
        if (const int n = hero->CheckEquipment(kHomingRing); n > 0) {
            const float rings = static_cast<float>(n);
            const MoveTypeEnum move = shape.moveType;
            if (shape.colliderType == ColliderTypeEnum::Beam) {
                // More rings lower the level, down to 0.1. A beam starting at 0 gets 0.5 with one
                // ring and 0.1 with two; one starting at 0.8 gets 0.3 with one ring.
                h->trackingLevel = std::max(
                    h->trackingLevel > 0.0f ? h->trackingLevel - 0.5f * rings : 1.0f - 0.5f * rings, 0.1f);
            } else if (move == MoveTypeEnum::Linear || move == MoveTypeEnum::Linear_Falling) {
                shape.moveType = MoveTypeEnum::Tracking;
                // The row's level is replaced here: one ring gives 0.6, two give 0.2, and three or
                // more stop at 0.1.
                h->trackingLevel = std::max(1.0f - 0.4f * rings, 0.1f);
            } else if (move == MoveTypeEnum::Tracking || move == MoveTypeEnum::Tracking_Flat) {
                // A shot that already tracks lowers its own level instead, so 1.0 becomes 0.7 with
                // one ring. The flat variant turns into plain Tracking.
                shape.moveType = MoveTypeEnum::Tracking;
                h->trackingLevel = std::max(h->trackingLevel - 0.3f * rings, 0.1f);
            }
            // This reads the move type as the branches above left it, not the earlier copy in
            // `move`.
            if (IsMoveBetween(shape.moveType, 10, 21)) h->duration += 0.5f;
        }
        if (const int n = hero->CheckEquipment(kBounceRing); n > 0) {
            // Each ring adds two bounces and two targets, on top of a bounce the shot type may
            // have started with.
            h->bounce += 2 * n;
            shape.targetCount += 2 * n;
        }
    }

    // Later passes: the monsters' hits grow, a harmless one stays harmless.
    if (Passes() > 0.0f && !IsHeroOwned(*h) && h->attackDamage > 0.0f)
        h->attackDamage += Passes() * RUnitManager::NGPDamageMultiplier;
    // The Mod1 rune: an enemy in the tower's range hits for 1, whatever the pass.
    if (unit->clanType == Clan::Enemy && InTowerRange(&StoneTower::zoneMod1, body.GetPosition()))
        h->attackDamage = 1.0f;
    if (!IsHeroOwned(*h) && noVisualEffect) h->noVisualEffect = true;
    // Runs after every factory term, so OnCreate meets the final damage, shape and motion.
    // Position and heading may still be changed by the calling method.
    h->OnCreate();
    return h;
}

// The factory has already placed and started the object at the unit, so the launch fields, the
// position and the forward direction all have to be set again for the aimed shot.
RHitObject* RWeapon::Shoot(RUnit* unit, const Vector3& startPos, const Vector3& dir) {
    RHitObject* h = CreateHitObject(unit, Vector3(0.0f));
    if (h == nullptr) return nullptr;
    h->dir = dir;
    h->angleOffset = engine::SignedAngle(unit->GetTransform().GetForward(), dir, engine::kUp);
    h->firePos = startPos;
    h->SetPosition(startPos);
    h->SetForward(dir);
    return h;
}

// The hit-object row's move type decides, not the item's category. A missing row goes on to the
// forward shot, where the factory handles it.
RHitObject* RWeapon::Attack(RUnit* unit) {
    const RHitObjectDataData* row = RDataSaver::RHitObjectDataDic().TryGet(data.RHitObjectType);
    if (row != nullptr && static_cast<MoveTypeEnum>(row->moveType) == MoveTypeEnum::Melee)
        return MeleeAttack(unit);
    return ForwardBulletAttack(unit);
}

RHitObject* RWeapon::MeleeAttack(RUnit* unit) {
    return CreateHitObject(unit, Vector3(0.0f, RHitObjectManager::MELEE_HEIGHT, 0.0f));
}

RHitObject* RWeapon::ForwardBulletAttack(RUnit* unit) {
    // The offset below reads the unit's transform before the factory could make its own null
    // check.
    if (unit == nullptr) return nullptr;
    return CreateHitObject(
        unit, unit->GetTransform().GetForward() + Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f));
}

void RWeapon::Throw(RUnit* unit, const Vector3& target, float startHeight) {
    RHitObject* h = CreateHitObject(unit, Vector3(0.0f, startHeight, 0.0f));
    if (h == nullptr) return;
    // The target's height is dropped to 0, so the heading slopes down: from (0, 2, 0) to a target
    // at (3, 1, 4) it runs along (3, -2, 4).
    h->SetTargetPos(Vector3(target.x, 0.0f, target.z));
    h->dir = engine::SafeNormalize(h->GetTargetPos() - h->firePos);
    h->SetPosition(h->firePos);
}

void RWeapon::Throw(RUnit* unit, const Vector3& startPos, const Vector3& targetPos) {
    RHitObject* h = CreateHitObject(unit, Vector3(0.0f));
    if (h == nullptr) return;
    // Must be replaced before the heading is worked out, since the factory left the unit's
    // position here.
    h->firePos = startPos;
    h->SetTargetPos(Vector3(targetPos.x, 0.0f, targetPos.z));
    h->dir = engine::SafeNormalize(h->GetTargetPos() - h->firePos);
    h->SetPosition(h->firePos);
}

void RWeapon::Summon(RUnit* unit, const Vector3& target) {
    if (unit == nullptr || data.RUnitType == 0 || data.RHitObjectType != 0) return;
    engine::SceneObject* made = RUnitManager::CreateNPC(unit->clanType, data.RUnitType, target);
    if (made == nullptr) return;
    if (auto* npc = made->GetComponent<RNPC>(); npc != nullptr) npc->BornPos = target;
    // The facing is a fixed world axis for each side and does not depend on where the summoner
    // looks.
    made->GetTransform().SetForward(unit->clanType == Clan::Player ? engine::kForward : -engine::kForward);
}

// Subtracts after the factory has run, so later-pass terms stay in. With own damage 5 and flat
// damage 3, the factory gives 8 and this returns 3.
RHitObject* RWeapon::AttackWithoutUnitDamage(RUnit* unit, const Vector3& offsetPos) {
    RHitObject* h = CreateHitObject(unit, offsetPos);
    if (h == nullptr || AsHero(unit) != nullptr) return h;
    // Never below 0: a negative damage would heal what it hits.
    if (const float own = unit->GetDamage(); own > 0.0f)
        h->attackDamage = std::max(0.0f, h->attackDamage - own);
    return h;
}

RHitObject* RWeapon::CreateSubHitObject(const RHitObject& parent) {
    RHitObject* h = RHitObjectManager::FetchHitObject(data.RHitObjectType);
    if (h == nullptr) return nullptr;
    const RHitObjectDataData& row = RDataSaver::RHitObjectDataDic().Get(data.RHitObjectType);
    const RPlayer* hero = RPlayer::Instance();
    // True only with a hero present, so the ring block below can use `hero` without another null
    // check.
    const bool heroOwned = hero != nullptr && parent.ownerUID == hero->ID;

    h->clanType = parent.clanType;
    h->ownerUID = parent.ownerUID;
    h->isOwnerPhantom = parent.isOwnerPhantom;
    h->noVisualEffect = false;

    h->attackDamage = data.FlatDamageUps;
    // The growth is added to the flat damage, and a sub object with no damage stays at 0.
    if (const std::int32_t pass = RUnitManager::NewGamePlusCount(); pass > 0 && h->attackDamage > 0.0f) {
        h->attackDamage += static_cast<float>(
            pass * (heroOwned ? RUnitManager::NGPHealthMultiplier : RUnitManager::NGPDamageMultiplier));
    }

    h->speed = row.speed;
    h->duration = row.duration;
    h->attackSpeed = row.attackSpeed;
    h->knockback = data.KnockbackUps;
    h->dir = parent.dir;
    h->SetForward(h->dir);
    h->fireDamage = data.FireDmg;
    h->iceDamage = data.IceDmg;
    h->elecDamage = data.ElecDmg;

    const engine::Vector3 from = parent.GetPosition();
    // Only x and z come from the parent; a parent that ended high or on the ground still launches
    // from shot height.
    h->firePos = engine::Vector3(from.x, RHitObjectManager::STANDARD_HEIGHT, from.z);
    h->SetPosition(h->firePos);

    h->targetClanType = row.TargetType != 0               ? static_cast<Clan>(row.TargetType)
                        : parent.clanType == Clan::Player ? Clan::Enemy
                                                          : Clan::Player;
    h->trackingLevel = row.trackLevel;
    h->colliderData.FromRow(row);
    h->colliderData.ItemType = itemType;
    h->colliderData.unitType = 0;

    // Any other shape skips this whole block, homing included.
    if (heroOwned && h->colliderData.colliderType == ColliderTypeEnum::Sphere) {
        if (hero->CheckEquipment(kBigShotRing) > 0 || hero->IsSuper()) {
            h->colliderData.radius *= 2.0f;
            if (engine::Transform* t = h->GetTransform(); t != nullptr)
                t->SetLocalScale(t->GetLocalScale() * 2.0f);
            h->knockback += 2.0f;
        }
        const int homing = hero->CheckEquipment(kHomingRing);
        const MoveTypeEnum move = h->colliderData.moveType;
        if (homing > 0 && (move == MoveTypeEnum::Linear || move == MoveTypeEnum::Linear_Falling)) {
            h->colliderData.moveType = MoveTypeEnum::Tracking;
            // One ring gives 0.5, and two or more give 0.1, a steeper drop than the factory's.
            h->trackingLevel = std::max(1.0f - 0.5f * static_cast<float>(homing), 0.1f);
            h->duration += 0.3f;
        }
    }
    h->OnCreate();
    return h;
}

}  // namespace Ruvan
