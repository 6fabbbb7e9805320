// The hero taking a hit: the raised shield, its block and parry, breaking, the force field's push,
// dizziness, the shock that knocks the weapons loose and the wave's hurt statistics.

#include <glm/geometric.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "framework/render/RRenderUtils.h"
#include "framework/timers/RTimerManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using ClassEnum = RWeapon::ClassEnum;
using ClanTypeEnum = RUnitManager::ClanTypeEnum;
using ColliderTypeEnum = RHitObjectManager::ColliderTypeEnum;

constexpr float kStanceFade = 0.1f;
constexpr float kParryFade = 0.1f;
constexpr float kParryReplayFade = 0.05f;
constexpr float kParryEndFade = 0.2f;
// The first parry of all: slow motion, then the tip.
constexpr std::int32_t kCounterShieldEvent = 10008;
constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionTime = 0.15f;
constexpr float kTutorialDelay = 0.2f;
// A parry with the coin shield drops 1 to 3 coins, twice as many with luck.
constexpr int kMinParryCoins = 1;
constexpr int kMaxParryCoins = 3;
// The chance is in percent: luckUps of 2 gives 10 + 5 * 2 = 20, and from 18 upwards the doubling
// is certain.
constexpr int kDoubleCoinsBase = 10;
constexpr int kDoubleCoinsPerLuck = 5;
// A fresh shock knocks the weapons loose half of the time.
constexpr int kDropChance = 50;

}  // namespace

bool RPlayer::BeCollide(RHitObject* hitObject, engine::Collider* collider) {
    // False is returned when the hit is not for the hero, is covered by the shield or has been
    // turned round; true when it was taken, blocked or pushed off.
    if (hitObject == nullptr) return false;
    RHitObject& hit = *hitObject;
    if (hit.targetClanType != ClanTypeEnum::All && hit.targetClanType != ClanTypeEnum::Player) return false;
    // The field comes before the shield and the hit flag, so under it no health or durability is
    // lost and no parry can happen.
    if (IsForceFieldOn()) {
        // The field turns every hit into a push.
        Knockback(hit);
        return true;
    }
    const engine::BoxCollider* shield = _shieldCollider.Get();
    // The struck collider tells shield from body by identity; the hero gets one call for whichever
    // was touched.
    const bool onShield = shield != nullptr && collider == shield;
    const bool raised = shield != nullptr && shield->IsEnabled();
    // The negated direction points back to where the swing came from. Facing (0,0,1) against a
    // swing along (0,0,-1) gives 1 and is covered, exactly sideways gives 0 and still is, from
    // behind gives -1 and hurts. Other kinds of movement are not covered and reach the body.
    if (raised && !onShield && hit.colliderData.moveType == RHitObjectManager::MoveTypeEnum::Melee) {
        // The raised shield covers the body against swings from the front half.
        if (glm::dot(GetTransform().GetForward(), -hit.dir) >= 0.0f) return false;
    }
    unitState.isBeHit = true;
    // The push comes first and applies to blocks and parries too, not only to hits on the body.
    Knockback(hit);
    return onShield ? ShieldHit(hit) : BodyHit(hit);
}

bool RPlayer::ShieldHit(RHitObject& hitObject) {
    const std::shared_ptr<RWeapon> held = meleeWeapon;
    const bool coinShield = held != nullptr && held->itemType == kCoinShield;
    // The time since RaiseShield decides: below kParryTime it is a parry, from exactly that time
    // on a block.
    if (engine::Time::GetTime() - _shieldTimer >= kParryTime) {
        // A block: the shield pays for the hit.
        if (held != nullptr) {
            // A shield with 3 left that takes 5 drops to -2 and breaks; equipping the empty hand
            // then sets the SetExHP value back to 0.
            held->durability -= hitObject.attackDamage;
            SetExHP(held->durability);
            if (held->durability <= 0.0f) CrashShield();
        }
        engine::AudioManager::PlaySound(kHitShieldSound);
        if (coinShield) DropItemManager::DropCoins(WeaponModelPosition(), 1, false);
        return true;
    }
    // The parry window: the hit turns round, or ends on the shield when it cannot.
    if (!ShieldCounter(hitObject)) return true;
    // Reached only when the hit was turned round. One that could not be has returned above,
    // without cost to the shield and without coins.
    CounterShieldTutorial();
    if (coinShield) {
        // The upper bound is exclusive, hence the + 1: Range(1, 4) gives 1 to 3.
        int coins = engine::Random::Range(kMinParryCoins, kMaxParryCoins + 1);
        const float chance = kDoubleCoinsBase + kDoubleCoinsPerLuck * luckUps;
        // The roll is 0 to 99, so a chance of 20 wins on 0 to 19.
        if (chance > static_cast<float>(engine::Random::Range(0, 100))) coins *= 2;
        DropItemManager::DropCoins(WeaponModelPosition(), coins, false);
    }
    return false;
}

bool RPlayer::BodyHit(RHitObject& hitObject) {
    // Both values are read before DealDamage changes them; they are needed to see whether this hit
    // began the shock and how much health it took.
    const float wasElectrified = elecDebuff;
    const float hp = GetHP();
    if (DealDamage(hitObject)) {
        RUnitManager::IsHurtInWave() = true;
        // The health really lost is added, not the attack's nominal damage: from 10 down to 7 adds
        // 3.
        RUnitManager::NumHPHurtInWave() += hp - GetHP();
        // Only a shock that starts with this hit rolls for the drop. A hero already electrified
        // keeps the weapons, however often he is hit.
        if (!(wasElectrified > 0.0f) && elecDebuff > 0.0f && engine::Random::Range(0, 100) < kDropChance)
            DropEquippedWeapons();
        MeshFlash();
        if (unitState.isDead) {
            // A killer that has gone leaves the last one recorded.
            if (const RNPC* killer = RUnitManager::GetNpc(hitObject.ownerUID); killer != nullptr)
                RUnitManager::KillerUnitType() = killer->RUnitType;
        }
    } else if (hitObject.hitObjectType == kDizzyHitType && CheckEquipment(kAntiDizzyRing) == 0) {
        // This branch needs DealDamage to have returned false, and a single ring against dizziness
        // prevents it. Another such hit sets the full time again.
        _chaosTimer = kDizzyTime;
        isChaotic() = true;
        MeshFlash();
        // While the stars are showing, a further hit renews the time without restarting the effect
        // or repeating the sound.
        if (!IsShown(DizzyStars)) {
            ShowEffect(DizzyStars, true);
            engine::AudioManager::PlaySound(kDizzySound);
        }
    }
    return true;
}

void RPlayer::RaiseShield() {
    engine::BoxCollider* shield = _shieldCollider.Get();
    // A shield already up is left alone. Restarting its timer on repeated calls would keep the
    // parry window open for as long as it is held.
    if (shield != nullptr && shield->IsEnabled()) return;
    StopArmLayers();
    isMeleeAttack() = true;
    PlayOn(kBodyLayer, _animStandBlock, kStanceFade);
    if (shield != nullptr) shield->SetEnabled(true);
    // One timestamp serves two limits: the parry window in ShieldHit and the minimum hold in
    // LowerShield.
    _shieldTimer = engine::Time::GetTime();
    engine::AudioManager::PlaySound(kRaiseShieldSound);
}

void RPlayer::LowerShield(bool noWait) {
    // Too early a request is dropped, not postponed, so the caller has to ask again once
    // kShieldMinTime has passed.
    if (!noWait && engine::Time::GetTime() - _shieldTimer < kShieldMinTime) return;
    isMeleeAttack() = false;
    if (engine::BoxCollider* shield = _shieldCollider.Get(); shield != nullptr) shield->SetEnabled(false);
}

void RPlayer::CrashShield() {
    // The effect is placed before the hand is emptied, while the shield's model can still give the
    // position.
    RRenderUtils::SpawnParticle(kItemBrokenEffect, true, nullptr, true, WeaponModelPosition(), false);
    // The broken shield leaves as any unequipped weapon does, so its columns are taken back; the
    // empty hand lowers the shield and shows no model.
    EquipMeleeWeapon(RItemManager::GetNoWeapon());
    SetNoWeapon();
    LowerShield(true);
    engine::AudioManager::PlaySound(kShieldBrokenSound);
}

bool RPlayer::ShieldCounter(RHitObject& hitObj) {
    // Touch and trap hits leave before the animation and the sound, so no parry is shown for them.
    if (hitObj.IsTouchOrTrap()) return false;
    bool countered = false;
    switch (hitObj.colliderData.colliderType) {
        case ColliderTypeEnum::Sector: {
            const Vector3 shieldPos = GetTransform().GetPosition();
            // The sector is handed the point halfway between hero and hit: with the hero at x = 0
            // and the hit at x = 4 that is x = 2.
            RHitObjectManager::CounterSectorHitObject(hitObj, 0.5f * (shieldPos + hitObj.GetPosition()),
                                                      false);
            countered = true;
            break;
        }
        case ColliderTypeEnum::Cube:
            RHitObjectManager::CounterCubeHitObject(hitObj, false);
            countered = true;
            break;
        case ColliderTypeEnum::Sphere:
            RHitObjectManager::CounterSphereHitObject(hitObj, false);
            countered = true;
            break;
        case ColliderTypeEnum::Beam:
            // A beam cannot be turned, yet the parry animation and sound below still play; the
            // false result then tells ShieldHit to end the hit.
            break;
    }
    StopArmLayers();
    PlayOn(kBodyLayer, _animParry, kParryFade);
    if (engine::AnimationState* parry = PlayOn(kBodyLayer, _animParry, kParryReplayFade, true);
        parry != nullptr) {
        const engine::Ref<RPlayer> self(this);
        parry->SetOnEnd([self, parry] {
            // The events are cleared first so that this callback does not run again on the same
            // state. The hero then returns to the block stance, if still there.
            parry->ClearEvents();
            if (RPlayer* hero = self.Get(); hero != nullptr)
                hero->PlayOn(kBodyLayer, hero->_animStandBlock, kParryEndFade);
        });
    }
    engine::AudioManager::PlaySound(kCounterShieldSound);
    return countered;
}

void RPlayer::CounterShieldTutorial() {
    GameEventManager* events = GameEventManager::Instance();
    if (events == nullptr || events->IsDone(kCounterShieldEvent)) return;
    RUnitManager::SetTimeScaleWithTime(kSlowMotionScale, kSlowMotionTime);
    // Marking it done before the delay keeps a second parry within that time from starting the
    // slow motion and the timer again.
    events->SetDone(kCounterShieldEvent);
    RTimerManager::AddTimer(kTutorialDelay, [] {
        if (GameEventManager* manager = GameEventManager::Instance(); manager != nullptr)
            manager->DoTutorial(kCounterShieldEvent);
    });
}

void RPlayer::DropEquippedWeapons() {
    const Vector3 position = GetTransform().GetPosition();
    // The check keeps the placeholder from being dropped as an item. The weapon is handed to the
    // ground before the equip call replaces it, and bag and rings are untouched.
    if (!IsEmpty(meleeWeapon)) {
        DropWeaponManager::DropItem(meleeWeapon, position);
        EquipMeleeWeapon(RItemManager::GetNoWeapon());
    }
    if (!IsEmpty(rangeWeapon)) {
        DropWeaponManager::DropItem(rangeWeapon, position);
        EquipRangeWeapon(RItemManager::GetNoWeapon());
    }
}

RPlayer::Vector3 RPlayer::WeaponModelPosition() const {
    // With no model in the hand, effects and coins start from the hero's own position.
    if (const engine::SceneObject* model = _currentWeapon.Get(); model != nullptr)
        return model->GetTransform().GetPosition();
    return GetTransform().GetPosition();
}

}  // namespace Ruvan
