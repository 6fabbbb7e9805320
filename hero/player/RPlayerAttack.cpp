// The hero's attack half: aiming, the attack of one frame, volleys, charging and releasing the
// charging wands, swings and their clip events, the model in the hand, frozen attacks, and the
// upkeep of the yoyo balls and the beams the hero holds. The class is declared in RPlayer.h; its
// state, set-up and movement are in RPlayer.cpp.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipOperations.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/ParticleSystem.h"
#include "framework/assets/RAssetManager.h"
#include "framework/controls/ControlManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/BubblesWand.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/ElementalRangedWeapon.h"
#include "hero/weapons/FireworksWand.h"
#include "hero/weapons/RWeapon.h"
#include "hero/weapons/SplinterWand.h"
#include "hero/weapons/TitanWand.h"
#include "items/model/RItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using ClassEnum = RWeapon::ClassEnum;
using ColliderTypeEnum = RHitObjectManager::ColliderTypeEnum;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;
using MoveType = RUnitState::MoveType;

// The fades are clip blend times: shot and charge clips come in almost at once, while a swing,
// which moves the whole body, blends longer in and out.
constexpr float kShotClipFade = 0.05f;
constexpr float kArmFadeOut = 0.1f;
constexpr float kSwingFade = 0.1f;
constexpr float kSwingEndFade = 0.15f;
constexpr float kTwoHandedSwingSpeed = 1.5f;
constexpr float kChargeFade = 0.05f;
constexpr float kSoundFade = 0.1f;
// The charge's speed: the hero's interval against the reference, within these bounds.
constexpr float kFastestInterval = 0.1f;
constexpr float kSlowestInterval = 5.0f;
constexpr float kChargeEffectBaseScale = 0.5f;

// Turns the enum into the plain integer that ClassOf returns, so the two can be compared directly.
constexpr std::int32_t Class(ClassEnum c) {
    return static_cast<std::int32_t>(c);
}

// Distance from the hero to a unit less the unit's capsule.
float Reach(const Vector3& from, const RUnit& unit) {
    // Goes negative once the hero's centre is inside the capsule, which still sorts as nearest. A
    // unit 10 away with a radius of 1.5 is 8.5 away here, so a big unit can win over a small one
    // whose centre is closer.
    return glm::distance(from, unit.GetTransform().GetPosition()) - unit.GetCapsuleRadius();
}

// The unit's first collider is on.
bool IsColliderEnabled(const RUnit& unit) {
    // A unit without a collider counts as off, so PlayerAim passes over it.
    const engine::Collider* collider = unit.FirstCollider();
    return collider != nullptr && collider->IsEnabled();
}

}  // namespace

// --- facing ---------------------------------------------------------------------------------------

void RPlayer::PlayerAim() {
    // The candidates are gathered first because the reach limit depends on all of them and must be
    // settled before the nearest is picked.
    const Vector3 position = GetTransform().GetPosition();
    _aimCandidates.clear();
    for (const engine::Ref<RUnit>& entry : RUnitManager::EnemyList()) {
        RUnit* unit = entry.Get();
        if (unit != nullptr && !unit->unitState.isDead && IsColliderEnabled(*unit))
            _aimCandidates.push_back(unit);
    }

    // Without auto-aim an enemy farther up the arena shortens the reach for every enemy.
    float limit = RUnitManager::kSearchDistance;
    // Without a control manager the full search distance stays in force, as with auto-aim on.
    const ControlManager* controls = ControlManager::Instance();
    if (controls != nullptr && !controls->IsAutoAim) {
        for (const RUnit* unit : _aimCandidates) {
            // One such enemy is enough, hence the break. The shorter limit then also applies to
            // enemies beside and behind the hero.
            if (unit->GetTransform().GetPosition().z > position.z) {
                limit = LockingRange;
                break;
            }
        }
    }
    RUnit* target = nullptr;
    float best = RUnitManager::kSearchDistance;
    for (RUnit* unit : _aimCandidates) {
        const float d = Reach(position, *unit);
        // Both bounds are strict: an enemy exactly at the limit is not taken, and of two equally
        // near ones the first in the list stays the target.
        if (d < best && d < limit) {
            best = d;
            target = unit;
        }
    }

    // This default stands only in battle with no target in reach: the hero then turns to the
    // world's forward, not to where he was moving.
    Vector3 direction = engine::kForward;
    if (!RUnitManager::isInBattle()) {
        direction = _moveDir;
    } else if (target != nullptr) {
        Vector3 aim = target->GetTransform().GetPosition();
        const MoveType moveType = target->unitState.moveType;
        // Only a grounded unit that is walking, in a marching or fleeing move, is led. Anything
        // else is aimed at where it stands now, as it is with the bubbles wand.
        if (target->IsOnGround() && target->unitState.isInWalking &&
            (moveType == MoveType::Marching || moveType == MoveType::Flee) && rangeWeapon != nullptr &&
            rangeWeapon->itemType != kBubblesWand) {
            const RHitObjectDataData* row =
                RDataSaver::RHitObjectDataDic().TryGet(rangeWeapon->data.RHitObjectType);
            // Lead a steady walker by the shot's flight time; a shot that does not fly has no lead.
            if (row != nullptr && row->colliderType != static_cast<std::int32_t>(ColliderTypeEnum::Beam) &&
                row->speed > 0.0f)
                aim += target->GetVelocity() * (best / row->speed);
        }
        // The height is dropped after normalizing, so a target well above or below gives a flat
        // vector shorter than one, which pulls less in the blend below.
        direction = engine::SafeNormalize(aim - position);
        direction.y = 0.0f;
    }
    // Covers only the share kAimTurn of the way per call, so the hero swings round over several
    // frames instead of snapping. With no move direction the blend only shortens the old facing
    // and its heading stays.
    Vector3 facing = engine::LerpClamped(GetTransform().GetForward(), direction, kAimTurn);
    facing.y = 0.0f;
    // The blend can cancel out to nothing, for instance halfway between opposite directions. A
    // zero vector has no heading, so the old facing is kept.
    if (glm::dot(facing, facing) > 0.0f) GetTransform().SetForward(facing);
}

// Differs from PlayerAim in four ways: it turns in one step, searches the full distance whatever
// the auto-aim setting, accepts units whose collider is off, and does not lead a walker.
void RPlayer::TurnToNearestEnemy() {
    const Vector3 position = GetTransform().GetPosition();
    RUnit* target = nullptr;
    float best = RUnitManager::kSearchDistance;
    for (const engine::Ref<RUnit>& entry : RUnitManager::EnemyList()) {
        RUnit* unit = entry.Get();
        if (unit == nullptr || unit->unitState.isDead) continue;
        const float d = Reach(position, *unit);
        if (d < best) {
            best = d;
            target = unit;
        }
    }
    // Outside battle, or with nobody in reach, the move direction decides; if that is zero too,
    // the check below leaves the facing alone.
    Vector3 direction = RUnitManager::isInBattle() && target != nullptr
                            ? target->GetTransform().GetPosition() - position
                            : _moveDir;
    direction.y = 0.0f;
    if (glm::dot(direction, direction) > 0.0f) GetTransform().SetForward(direction);
}

// --- the attack of one frame ----------------------------------------------------------------------------

void RPlayer::PlayerAttack() {
    const std::int32_t ranged = ClassOf(rangeWeapon);
    // The release comes before the melee branch because a swing started there sets isMeleeAttack,
    // and ReleaseCharge does nothing while that is set. It runs on each frame without a touch;
    // with no charge gathered it fires nothing.
    if (!_isTouch && ranged == Class(ClassEnum::ChargedWand)) ReleaseCharge();
    const bool wasMeleeAttack = isMeleeAttack();

    // A melee attack starts on the lift of the touch, and only if one was prepared before.
    if (!IsEmpty(meleeWeapon) && !_isTouch && _prepareMeleeAttack) {
        const std::int32_t melee = ClassOf(meleeWeapon);
        // A shield rises at once; a swing needs its interval.
        const bool ready = (melee != Class(ClassEnum::Blade) && melee != Class(ClassEnum::TwoHanded)) ||
                           engine::Time::GetTime() - _meleeAtkTimer >= GetMeleeAttackRate();
        if (ready) {
            if (melee == Class(ClassEnum::Shield)) {
                RaiseShield();
            } else {
                CheckMeleeAttackTime();
            }
            // A melee attack ends the held beams, puts the melee model in the hand and leaves, so
            // no shot or charge follows in the same frame.
            DestroyAllBindingBeams();
            ResetCurrentWeapon(false);
            return;
        }
        // A lift before the swing is ready is dropped, not kept for later.
        _prepareMeleeAttack = false;
    }

    // A charging wand gathers charge only while touched and fires through ReleaseCharge above. A
    // special wand gets no attack from this method; the other classes go by the interval timer,
    // touched or not.
    if (ranged == Class(ClassEnum::ChargedWand)) {
        if (_isTouch) ChargeRangeWeapon();
    } else if (ranged != Class(ClassEnum::SpecialWand)) {
        CheckRangeAttackTime();
    }
    // While a swing is still running the melee model stays in the hand; otherwise the ranged one
    // is shown.
    ResetCurrentWeapon(!wasMeleeAttack);
}

// What is halved is the time between attacks, so true means attacking twice as often. Both causes
// feed one flag, so having both halves the interval once: 0.8 s becomes 0.4 s, not 0.2 s.
bool RPlayer::IsAttackRateHalved() const {
    const StoneTower* tower = RUnitManager::StoneTower().Get();
    const bool overclock =
        tower != nullptr && tower->zoneOverclock > 0 && tower->IsInEffectRange(GetTransform().GetPosition());
    return overclock || IsSuper();
}

float RPlayer::GetRangeAttackRate() {
    // The hero's and the weapon's points are summed first and turned into an interval together;
    // without a weapon the hero's points count alone.
    const float points = attackRateUps + (rangeWeapon != nullptr ? rangeWeapon->data.AttackRateUps : 0.0f);
    float t = NumAlgorithm::GetRangeAttackRate(points);
    // The tower's overclock and super mode never stack.
    if (IsAttackRateHalved()) t *= 0.5f;
    return t;
}

float RPlayer::GetMeleeAttackRate() {
    // With no melee weapon the interval is the largest float, which no elapsed time can exceed.
    if (meleeWeapon == nullptr) return std::numeric_limits<float>::max();
    // Unlike the ranged rate, the weapon's value is used as the interval itself, with no
    // conversion from points. The ring's halving does stack with the one above: 1.2 s becomes 0.6
    // s and then 0.3 s.
    float t = meleeWeapon->data.AttackRateUps;
    if (IsAttackRateHalved()) t *= 0.5f;
    if (CheckEquipment(RWeapon::kFastSwingRing) >= 1) t *= 0.5f;
    return t;
}

void RPlayer::CheckRangeAttackTime() {
    const float now = engine::Time::GetTime();
    // A swing blocks the shot without touching the timer, so a shot that fell due meanwhile goes
    // off on the first call after the swing ends.
    if (!(now - _rangeAtkTimer > GetRangeAttackRate()) || isMeleeAttack()) return;
    _rangeAtkTimer = now;

    const Vector3 facing = GetTransform().GetForward();
    // The start lies one facing vector ahead of the hero, at a fixed height that replaces his own.
    // Only the three special cases below use it; RangeAttack places its shots itself.
    Vector3 start = GetTransform().GetPosition() + facing;
    start.y = RHitObjectManager::STANDARD_HEIGHT;
    RWeapon* weapon = rangeWeapon.get();
    const std::int32_t type = weapon != nullptr ? weapon->itemType : 0;
    // Both the class and the item type must match for a wand's own Fire. A mismatch, or no weapon
    // at all, falls through to RangeAttack.
    if (auto* bubbles = dynamic_cast<BubblesWand*>(weapon); bubbles != nullptr && type == kBubblesWand) {
        bubbles->Fire(this, start, facing);
        engine::AudioManager::PlaySound(kBubbleSound);
    } else if (auto* fireworks = dynamic_cast<FireworksWand*>(weapon);
               fireworks != nullptr && type == kFireworksWand) {
        fireworks->Fire(this, start, facing);
        engine::AudioManager::PlaySound(kMagicBallSound);
    } else if (auto* splinter = dynamic_cast<SplinterWand*>(weapon);
               splinter != nullptr && type == kSplinterWand) {
        splinter->Fire(this, start, facing);
        engine::AudioManager::PlaySound(kMagicBallSound);
    } else {
        RangeAttack();
    }
    PlayShotClip();
}

void RPlayer::PlayShotClip() {
    int layer = kRightArmLayer;
    engine::AnimationState* shot = nullptr;
    // A bow needs both arms. Other weapons use the right arm alone, so a running hero keeps his
    // legs moving under the shot, while one who is not running is first put in his standing clip.
    if (ClassOf(rangeWeapon) == Class(ClassEnum::Bow)) {
        layer = kBothArmsLayer;
        shot = PlayOn(layer, _animDraw, kShotClipFade, true);
    } else if (IsPlayingOn(kBodyLayer, _animRun)) {
        shot = PlayOn(layer, _animShootMove, kShotClipFade, true);
    } else {
        StandOn(_animStand);
        shot = PlayOn(layer, _animShoot, kShotClipFade, true);
    }
    // With no clip there is nothing that could end, so the arm layer is left as it is.
    if (shot == nullptr) return;
    engine::AnimationLayer* arm = Layer(layer);
    // Once through, the arm goes back to what the body plays.
    shot->SetOnEnd([shot, arm] {
        shot->ClearEvents();
        arm->StartFade(0.0f, kArmFadeOut);
    });
}

void RPlayer::RangeAttack() {
    // The sign flips on each call, before the weapon check, so successive volleys take opposite
    // sides in the pattern.
    _attackSide = -_attackSide;
    // The list holds the latest volley only; shots from earlier ones fly on without being tracked
    // here.
    _hitObjs.clear();
    if (rangeWeapon == nullptr) return;

    const Vector3 facing = GetTransform().GetForward();
    PlayerVolley::Pattern pattern;
    pattern.forward = forwardPathCount;
    pattern.backward = backwardPathCount;
    pattern.sideways = sidewaysPathCount;
    pattern.angled = angledPathCount;
    // Omnidirectional fire replaces the hero's own spread instead of adding to it.
    pattern.spread = IsOmnidirection() ? kOmnidirectionSpread : spread;
    pattern.attackSide = _attackSide;
    pattern.bulletDis = _bulletDis;
    // The yaw is the signed angle from world forward to the facing, which lets Build turn the
    // pattern to where the hero looks. Build leaves the offsets and directions in _volley.
    pattern.yaw = engine::SignedAngle(engine::kForward, facing);
    // Kept in radians, with a negative spread counted as none: 15 degrees is stored as about
    // 0.262.
    _realBulletAngle = glm::radians(std::max(0.0f, pattern.spread));
    PlayerVolley::Build(pattern, _volley);

    const Vector3 position = GetTransform().GetPosition();
    for (const PlayerVolley::Shot& shot : _volley) {
        // A shot that yields no object is skipped and the rest of the volley still goes out.
        RHitObject* h = rangeWeapon->Shoot(this, position + shot.offset, shot.direction);
        if (h == nullptr) continue;
        _hitObjs.emplace_back(h);
        // Bound objects are listed a second time, because UpdateBindingBeams and
        // DestroyAllBindingBeams work from that list and must find them after the next volley has
        // cleared _hitObjs.
        if (h->colliderData.moveType == MoveTypeEnum::Binding) _bindingHitObjList.emplace_back(h);
        // A hero running along the shot throws it harder.
        if (h->IsAcceleratable()) h->AffectsByUnitSpeed(*this);
    }
    // Noted once per volley, however many shots it had.
    if (RItemManager::IsElementalRangeWeapon(rangeWeapon->itemType)) {
        if (auto* elemental = dynamic_cast<ElementalRangedWeapon*>(rangeWeapon.get()); elemental != nullptr)
            elemental->SetLastElementalBulletTime();
    }

    // One sound per volley. The bare-handed type is tested before the classes, and a class not
    // named below stays silent.
    const std::int32_t type = rangeWeapon->itemType;
    const std::int32_t c = ClassOf(rangeWeapon);
    if (type == static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon)) {
        engine::AudioManager::PlaySound(kMagicBallSound);
    } else if (c == Class(ClassEnum::Wand) || c == Class(ClassEnum::ChargedWand)) {
        engine::AudioManager::PlaySound(type == kBlastWand ? kBlastWandSound : kMagicBallSound);
    } else if (c == Class(ClassEnum::Bow)) {
        engine::AudioManager::PlaySound(kArrowSound);
    }
}

// --- charging wands ------------------------------------------------------------------------------------

void RPlayer::ChargeRangeWeapon() {
    // A swing pauses the charge: the time gathered so far is kept, but does not grow.
    if (isMeleeAttack()) return;
    if (IsPlayingOn(kBodyLayer, _animRun)) PlayOn(kRightArmLayer, _animChargeWand, kChargeFade);

    // Faster heroes charge up to twice as fast; slow ones down to not at all.
    const float b = NumAlgorithm::GetRangeAttackRate(0.0f);
    // The clamp keeps the rate between 0 and 2. Since the interval comes from GetRangeAttackRate,
    // overclock and super mode speed up charging as well.
    const float r = std::clamp(GetRangeAttackRate(), kFastestInterval, kSlowestInterval);
    float rate = 0.0f;
    // Both branches give 1 where they meet, at the reference interval. If that were 1.1 s, an
    // interval of 0.6 s would charge at 1.5 and 0.1 s at 2; on the slow side 3.05 s is half the
    // way to 5 s and, squared, charges at 0.25.
    if (r < b) {
        rate = 1.0f + (b - r) / (b - kFastestInterval);
    } else {
        const float share = (kSlowestInterval - r) / (kSlowestInterval - b);
        rate = share * share;
    }
    // The time is added before the muzzle is looked up, so it grows even with no model in the
    // hand. What follows, including the done flag, needs the muzzle.
    _chargeTimer += rate * engine::Time::DeltaTime();

    engine::SceneObject* model = _currentWeapon.Get();
    engine::Transform* muzzle = model != nullptr ? model->GetTransform().Find(kMuzzleName) : nullptr;
    if (muzzle == nullptr) return;
    // The hidden effect marks the first frame of a charge, so the looks are set up and the sound
    // started once, not on each frame.
    if (!IsShown(ChargeEffect)) {
        ShowEffect(ChargeEffect, true);
        ShowEffect(ChargeEffectEnergy, true);
        ShowEffect(ChargeEffectSparks, false);
        engine::AudioManager::PlaySound(kChargingSound);
    }
    engine::ParticleSystem* effect = ChargeEffect.Get();
    // The effect is moved to the muzzle on each call, so it follows the hand as the hero moves.
    if (effect != nullptr) effect->GetTransform().SetPosition(muzzle->GetPosition());

    const float q = ChargeRatio();
    // The flag lets the finishing effects and sound play once per charge; ReleaseCharge clears it
    // for the next.
    if (q >= 1.0f && !_isChargeDone) {
        _isChargeDone = true;
        ShowEffect(ChargeEffectEnergy, false);
        ShowEffect(ChargeEffectSparks, true);
        RRenderUtils::SpawnParticle(kChargeDoneEffect, true, muzzle);
        engine::AudioManager::StopSound(kChargingSound, kSoundFade);
        engine::AudioManager::PlaySound(kChargeDoneSound);
    }
    // The scale grows from 0.5 to 1.5 and stops there: a ratio of 0.4 gives 0.9, and an
    // over-charge gets no bigger.
    if (effect != nullptr)
        effect->GetTransform().SetLocalScale(Vector3(std::min(q, 1.0f) + kChargeEffectBaseScale));

    // Only the titan wand goes on past a full charge. In other cases the colours are put back,
    // which also removes the red left by an earlier over-charge.
    if (rangeWeapon->itemType == kTitanWand && q > 1.0f) {
        UpdateOverCharge(q);
    } else {
        ResetChargeColors();
    }
}

void RPlayer::UpdateOverCharge(float q) {
    auto* titan = dynamic_cast<TitanWand*>(rangeWeapon.get());
    if (titan == nullptr) return ResetChargeColors();
    // Read before CalculateDamage runs, so the comparison below works with the multiple from
    // before that call.
    const float previous = titan->preDamageMult;
    const float g = titan->CalculateDamage(q) / titan->GetNormalDamage();
    // Announces only the passing of a whole multiple: from 2.9 to 3.1 shows "3x", from 3.1 to 3.7
    // shows nothing. The multiple must be above 2, so exactly 2 stays quiet.
    if (g > 2.0f && std::floor(g) > std::floor(previous)) {
        const std::string text = std::to_string(static_cast<int>(std::floor(g))) + "x";
        const Vector3 position = GetTransform().GetPosition();
        // A popup still on screen is rewritten and moved to the hero; a new one is made only when
        // the old one is gone.
        if (RUIManager::IsPopupExists(titan->popupId)) {
            RUIManager::UpdatePopup(titan->popupId, text, position);
        } else {
            titan->popupId = RUIManager::ShowPopup(text, position, kUpgradeTextSize, kUpgradeTextStyle);
        }
        engine::AudioManager::PlaySound(kChargingUpgradeSound);
    }
    // Toward opaque red as the over-charge reaches its top.
    constexpr float m = TitanWand::MAX_SLOWDOWN_PERCENT;
    // The share is capped at 1. As the caller comes here only above a ratio of 1, the tint starts
    // at 1/m and not at zero, a visible step when over-charging begins.
    const float t = std::min(q, m) / m;
    // Red and alpha rise toward 1 while green and blue sink toward 0. At a share of 0.5, (0.4,
    // 0.8, 0.2, 0.6) becomes (0.7, 0.4, 0.1, 0.8).
    const auto redden = [t](const engine::Color& c) {
        return engine::Color(c.r + t * (1.0f - c.r), (1.0f - t) * c.g, (1.0f - t) * c.b,
                             c.a + t * (1.0f - c.a));
    };
    // The tint starts from the stored colours each time, not from the current ones; otherwise it
    // would build up from frame to frame.
    if (engine::ParticleSystem* glow = ChargeEffectGlow.Get(); glow != nullptr)
        glow->main.startColor = redden(_chargeEffectGlowColor);
    if (engine::ParticleSystem* sparks = ChargeEffectSparks.Get(); sparks != nullptr)
        sparks->main.startColor = redden(_chargeEffectSparkColor);
}

void RPlayer::ResetChargeColors() {
    if (engine::ParticleSystem* glow = ChargeEffectGlow.Get(); glow != nullptr)
        glow->main.startColor = _chargeEffectGlowColor;
    if (engine::ParticleSystem* sparks = ChargeEffectSparks.Get(); sparks != nullptr)
        sparks->main.startColor = _chargeEffectSparkColor;
}

void RPlayer::ReleaseCharge() {
    // During a swing the charge and its effect are left as they are, so a later call can still
    // release them.
    if (isMeleeAttack()) return;
    HideChargeEffect();
    const std::int32_t type = rangeWeapon != nullptr ? rangeWeapon->itemType : 0;
    const Vector3 facing = GetTransform().GetForward();
    Vector3 start = GetTransform().GetPosition() + facing;
    // Taken before the timer is zeroed at the end, since the shot's strength depends on it.
    const float q = ChargeRatio();
    // The titan and chaos wands fire on any charge; the others only when fully charged.
    if (auto* chaos = dynamic_cast<ChaosWand*>(rangeWeapon.get());
        chaos != nullptr && type == kChaosWand && _chargeTimer > 0.0f) {
        // The chaos wand's shot starts at melee height, the titan wand's at the standard shot
        // height.
        start.y = RHitObjectManager::MELEE_HEIGHT;
        chaos->Fire(this, start, facing, q);
        engine::AudioManager::PlaySound(kMagicBallSound);
    } else if (auto* titan = dynamic_cast<TitanWand*>(rangeWeapon.get());
               titan != nullptr && type == kTitanWand && _chargeTimer > 0.0f) {
        start.y = RHitObjectManager::STANDARD_HEIGHT;
        titan->Fire(this, start, facing, q);
        engine::AudioManager::PlaySound(kMagicBallSound);
    } else if (type != kChaosWand && type != kTitanWand && _isChargeDone) {
        RangeAttack();
    }
    // The charge is spent whether or not anything fired, so a wand released too early starts again
    // from nothing.
    _chargeTimer = 0.0f;
    _isChargeDone = false;
}

// --- swings ------------------------------------------------------------------------------------------------

void RPlayer::CheckMeleeAttackTime() {
    const float now = engine::Time::GetTime();
    if (!(now - _meleeAtkTimer > GetMeleeAttackRate())) return;
    // The interval counts from the start of the swing, so the clip's own length is part of it.
    _meleeAtkTimer = now;
    // The swing plays on the body layer, and an arm clip left running from a shot or a charge
    // would play over it.
    StopArmLayers();
    // Until MeleeAttackDone clears this flag, shots, charging and the release of a charge are all
    // held back.
    isMeleeAttack() = true;
    _prepareMeleeAttack = false;

    const bool blade = ClassOf(meleeWeapon) == Class(ClassEnum::Blade);
    // Starting the clip deals no damage. The hit comes when the clip's event calls MeleeAttack,
    // through the registration at the end of the file.
    engine::AnimationState* swing =
        PlayOn(kBodyLayer, blade ? _animSlash : _animSlashTwoHanded, kSwingFade, true);
    if (swing == nullptr) {
        // Without a swing clip nothing would hit or end the swing: it hits and ends at once.
        MeleeAttack();
        MeleeAttackDone();
        return;
    }
    // At 1.5 times the speed a two-handed clip of 0.9 s is over in 0.6 s.
    swing->SetSpeed(blade ? 1.0f : kTwoHandedSwingSpeed);
    // The callback holds a reference that it checks, not the bare hero, because he may be gone
    // before the clip ends.
    const engine::Ref<RPlayer> self(this);
    swing->SetOnEnd([self, swing, blade] {
        swing->ClearEvents();
        RPlayer* hero = self.Get();
        if (hero == nullptr) return;
        // A clip that never says "MeleeAttackDone" ends its swing here; a shield raised since stays.
        const engine::BoxCollider* shield = hero->_shieldCollider.Get();
        if (shield == nullptr || !shield->IsEnabled()) hero->MeleeAttackDone();
        hero->PlayOn(kBodyLayer, blade ? hero->_animStandMelee : hero->_animStandTwoHanded, kSwingEndFade);
    });
}

void RPlayer::MeleeAttack() {
    // The event comes some time after the swing began, and the weapon may have changed since. With
    // an empty slot or a shield there is no hit and no sound.
    if (IsEmpty(meleeWeapon) || ClassOf(meleeWeapon) == Class(ClassEnum::Shield)) return;
    meleeWeapon->MeleeAttack(this);
    engine::AudioManager::PlaySound(kSwordSlashSound);
}

void RPlayer::MeleeAttackDone() {
    // Reached from the clip's event, from the end of the clip and from the path without a clip. A
    // repeat call does no harm, as it only clears the flag.
    isMeleeAttack() = false;
}

void RPlayer::clearMeleeAtkCD() {
    // With the last swing set this far back, the time since it is larger than any real interval,
    // so the next swing is ready at once.
    _meleeAtkTimer = std::numeric_limits<float>::lowest();
}

void RPlayer::ResetRangeAttackTimer() {
    // Counts as if a shot had just been fired: a full interval must pass before the next.
    _rangeAtkTimer = engine::Time::GetTime();
}

void RPlayer::FreezeAttack(float v) {
    // A freeze of no length freezes nothing (a timer of it could never end it).
    if (!(v > 0.0f)) return;
    _isAttackFreezed = true;
    // The timer may outlast the hero; the checked reference then makes it do nothing.
    const engine::Ref<RPlayer> self(this);
    RTimerManager::AddTimer(v, [self] {
        if (RPlayer* hero = self.Get(); hero != nullptr) hero->_isAttackFreezed = false;
    });
}

// --- the model in the hand -----------------------------------------------------------------------------

void RPlayer::ResetCurrentWeapon(bool isRangeAttack) {
    const std::shared_ptr<RWeapon>& weapon = isRangeAttack ? rangeWeapon : meleeWeapon;
    // An empty slot clears the hand, so the model of the other weapon does not linger.
    if (IsEmpty(weapon)) return SetNoWeapon();
    // Bows and shields are held in the left hand.
    const std::int32_t c = ClassOf(weapon);
    const bool left = isRangeAttack ? c == Class(ClassEnum::Bow) : c == Class(ClassEnum::Shield);
    UpdateCurrentWeapon(weapon->data.Name, !left);
}

void RPlayer::UpdateCurrentWeapon(const std::string& weaponName, bool isRightHand) {
    // PlayerAttack leads here on each frame, so this early return is what keeps the model from
    // being rebuilt every time. Only the name is compared: a change of hand under the same name
    // moves nothing.
    if (weaponName == _currentWeaponName) return;
    if (engine::SceneObject* old = _currentWeapon.Get(); old != nullptr) engine::Destroy(old);
    _currentWeapon.Reset();
    engine::Transform* hand = isRightHand ? RightHand.Get() : LeftHand.Get();
    // Without a hand bone the model hangs on the hero himself.
    if (hand == nullptr) hand = &GetTransform();
    if (const auto prototype = RAssetManager::LoadPrefab(weaponName); prototype != nullptr) {
        engine::SceneObject* model = engine::Instantiate(*prototype, hand, false);
        // The template may carry a placement of its own; clearing it makes the model sit exactly
        // on the hand.
        model->GetTransform().SetLocalScale(Vector3(1.0f));
        model->GetTransform().SetLocalPosition(Vector3(0.0f));
        model->GetTransform().SetLocalRotation(glm::identity<engine::Quaternion>());
        _currentWeapon = model;
    }
    // A name without a template is not looked up again every frame.
    _currentWeaponName = weaponName;
}

void RPlayer::SetNoWeapon() {
    if (engine::SceneObject* old = _currentWeapon.Get(); old != nullptr) engine::Destroy(old);
    _currentWeapon.Reset();
    // The name must go with the model, or UpdateCurrentWeapon would take the same weapon as
    // already shown and leave the hand empty.
    _currentWeaponName.clear();
}

// --- yoyo balls and held beams -----------------------------------------------------------------------

void RPlayer::UpdateYoyoBalls() {
    // A ball that ended by other means (a room's clearing) is gone from the list.
    std::erase_if(_yoyoBalls, [](const RHitObjectHandle& ball) { return ball.Get() == nullptr; });
    const bool yoyo = rangeWeapon != nullptr && rangeWeapon->itemType == kYoyoWand;
    // Balls exist only with the yoyo wand and outside the safe house; in any other state they are
    // all sent away.
    if (!yoyo || RUnitManager::isInSafeHouse()) {
        if (!_yoyoBalls.empty()) DestroyAllYoyoBalls();
        return;
    }
    // One ball per path of the hero's volley: one forward and two sideways paths make three. A
    // negative sum counts as none.
    const std::size_t wanted = static_cast<std::size_t>(
        std::max(0, forwardPathCount + angledPathCount + sidewaysPathCount + backwardPathCount));
    engine::Rigidbody* body = GetRigidbody();
    while (_yoyoBalls.size() < wanted) {
        RHitObject* ball = rangeWeapon->CreateHitObject(this, Vector3(0.0f));
        // Without this break a failed creation would loop forever. The missing balls are tried
        // again on the next call.
        if (ball == nullptr) break;
        engine::SceneObject* object = ball->GetObject();
        engine::SpringJoint* joint =
            object != nullptr ? object->GetComponent<engine::SpringJoint>() : nullptr;
        if (joint != nullptr && body != nullptr) {
            // The spring ties the ball to the hero's body, so his movement drags it along. Its
            // strength is chosen here once, at creation; SetYoyoBallSpringValue changes it for
            // balls already out.
            joint->SetConnectedBody(body);
            joint->SetSpring(CheckEquipment(RWeapon::kShotSpeedRing) > 0 ? kYoyoSpringLoose : kYoyoSpring);
        }
        _yoyoBalls.emplace_back(ball);
    }
    // When paths are lost, the newest balls go first.
    while (_yoyoBalls.size() > wanted) {
        if (RHitObject* ball = _yoyoBalls.back().Get(); ball != nullptr) ball->MarkDespawn();
        _yoyoBalls.pop_back();
    }
    const float interval = GetRangeAttackRate();
    for (const RHitObjectHandle& handle : _yoyoBalls) {
        RHitObject* ball = handle.Get();
        if (ball == nullptr) continue;
        // Refreshed on each call, so a change in attack rate reaches balls that are already
        // swinging.
        ball->attackSpeed = interval;
        // A ball hits harder the faster it swings.
        const engine::SceneObject* object = ball->GetObject();
        const engine::Rigidbody* ballBody =
            object != nullptr ? object->GetComponent<engine::Rigidbody>() : nullptr;
        ball->speed = ballBody != nullptr ? glm::length(ballBody->GetVelocity()) : 0.0f;
    }
}

void RPlayer::DestroyAllYoyoBalls() {
    for (auto it = _yoyoBalls.rbegin(); it != _yoyoBalls.rend(); ++it)
        if (RHitObject* ball = it->Get(); ball != nullptr) ball->MarkDespawn();
    _yoyoBalls.clear();
}

// Reaches only the balls now in the list; those made later take their strength from
// UpdateYoyoBalls.
void RPlayer::SetYoyoBallSpringValue(float v) {
    for (const RHitObjectHandle& handle : _yoyoBalls) {
        const RHitObject* ball = handle.Get();
        engine::SceneObject* object = ball != nullptr ? ball->GetObject() : nullptr;
        if (engine::SpringJoint* joint =
                object != nullptr ? object->GetComponent<engine::SpringJoint>() : nullptr)
            joint->SetSpring(v);
    }
}

void RPlayer::UpdateBindingBeams() {
    const float now = engine::Time::GetTime();
    // Runs from the back, so erasing an entry does not shift those still to be visited. The test
    // before the decrement keeps the unsigned index from wrapping, also on an empty list.
    for (std::size_t i = _bindingHitObjList.size(); i-- > 0;) {
        RHitObject* h = _bindingHitObjList[i].Get();
        // One that went back to its pool is no longer held.
        if (h == nullptr) {
            _bindingHitObjList.erase(_bindingHitObjList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Bound objects that are not beams stay listed, but neither hold back the shots nor run
        // out here.
        if (h->colliderData.colliderType != ColliderTypeEnum::Beam) continue;
        // No new volley while a beam is held.
        _rangeAtkTimer = now;
        // The shot timer was pushed on in this same pass, so after the beam ends a full interval
        // goes by before the next shot.
        if (now - h->GetSpawnTime() > h->duration) {
            h->MarkDespawn();
            _bindingHitObjList.erase(_bindingHitObjList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void RPlayer::DestroyAllBindingBeams() {
    for (std::size_t i = _bindingHitObjList.size(); i-- > 0;) {
        RHitObject* h = _bindingHitObjList[i].Get();
        // Spares living bound objects that are not beams. Beams are despawned and dropped, and
        // handles whose object is already gone are dropped along with them.
        if (h != nullptr && h->colliderData.colliderType != ColliderTypeEnum::Beam) continue;
        if (h != nullptr) h->MarkDespawn();
        _bindingHitObjList.erase(_bindingHitObjList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Ties the event names in the swing clips to the two methods. Without it a swing would still end
// with its clip, but would hit nothing.
STONETOWER_CLIP_OPERATIONS(RPlayer) {
    engine::ClipOperations::Register<RPlayer>(RPlayer::kMeleeAttackEvent, &RPlayer::MeleeAttack);
    engine::ClipOperations::Register<RPlayer>(RPlayer::kMeleeAttackDoneEvent, &RPlayer::MeleeAttackDone);
}

}  // namespace Ruvan
