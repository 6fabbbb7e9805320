// The hero's state, stats, set-up, per-frame update and movement. Its attack half (aiming, the
// attack of a frame, volleys, charging, swings, the model in the hand, yoyo balls and beams) is in
// RPlayerAttack.cpp.

#include "hero/player/RPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "framework/assets/RAssetManager.h"
#include "framework/controls/ControlManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/ui/RUIManager.h"
#include "hero/stats/NumAlgorithm.h"
#include "hero/weapons/RWeapon.h"
#include "hero/weapons/TitanWand.h"
#include "items/drops/DropWeaponManager.h"
#include "items/drops/GoldCount.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingPage.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector2;
using engine::Vector3;
using ClassEnum = RWeapon::ClassEnum;

// Joystick input shorter than this creeps: from 30 % of the speed at the centre to full speed.
constexpr float kCreepZone = 0.382f;
constexpr float kCreepStart = 0.3f;
// How far the marker stands ahead of the hero along the joystick.
constexpr float kJoystickMarkerReach = 1.2f;
constexpr float kMarkerHeight = 0.1f;
// Coordinate following: world units per screen pixel across and up, per step of sensitivity.
constexpr float kPixelsToX = 0.03f;
constexpr float kPixelsToZ = 0.04f;
// At this setting the steering factor is exactly 1.
constexpr int kBaseSensitivity = 4;
constexpr float kSensitivityStep = 0.14f;
// The hero stops this near its steering point and slows down within kSlowRadius of it.
constexpr float kStopRadius = 0.1f;
constexpr float kSlowRadius = 0.5f;
// A standing hero that has not moved for this long takes its stance.
constexpr float kStandDelay = 0.2f;
// The steering point may lie this far outside the arena.
constexpr float kAimMargin = 0.5f;
// The run clip's speed: the hero's speed over this, within [kRunClipMin, kRunClipMax].
constexpr float kRunClipRate = 5.0f;
constexpr float kRunClipMin = 0.6f;
constexpr float kRunClipMax = 2.0f;
// The blink of the dizzy stars and the force field.
constexpr float kBlinkInterval = 0.1f;
constexpr float kDizzyBlinkTime = 2.0f;
constexpr float kForceFieldBlinkTime = 3.0f;
constexpr float kStanceFade = 0.1f;
constexpr float kSoundFade = 0.1f;

// Held outside the component, so these values do not live and die with one hero object. Initialize
// itself does not touch the three lists or the event's listeners.
struct State {
    // Run: the hero of the run and the flags Initialize sets again.
    engine::Ref<RPlayer> Instance;
    float colliderRadius = 0.0f;
    bool isImmobile = false;
    bool isUsingItem = false;
    bool isMeleeAttack = false;
    bool isChaotic = false;
    bool isAutoEquip = true;
    float luck = 0.0f;
    // Run: what the hero owns besides its hands and rings; a run's end empties them.
    std::vector<std::shared_ptr<RWeapon>> WeaponList;
    std::vector<std::shared_ptr<RActiveItem>> ActiveItemList;
    std::vector<std::int32_t> PassiveItemList;
    // Process-long: the screens listen once for the whole process.
    engine::Event<> PlayerDataUpdateAction;
};
RManagerState<State> state("RPlayer");

}  // namespace

// --- statics ------------------------------------------------------------------------------------

RPlayer* RPlayer::Instance() {
    // The hero that ran Initialize last. It can be null, so callers test it before use.
    return state->Instance.Get();
}

float& RPlayer::colliderRadius() {
    return state->colliderRadius;
}

bool& RPlayer::isImmobile() {
    return state->isImmobile;
}

bool& RPlayer::isUsingItem() {
    return state->isUsingItem;
}

bool& RPlayer::isMeleeAttack() {
    return state->isMeleeAttack;
}

bool& RPlayer::isChaotic() {
    return state->isChaotic;
}

bool& RPlayer::isAutoEquip() {
    return state->isAutoEquip;
}

float& RPlayer::luck() {
    return state->luck;
}

engine::Event<>& RPlayer::PlayerDataUpdateAction() {
    return state->PlayerDataUpdateAction;
}

// The live list, not a copy: changing it raises no PlayerDataUpdateAction, so a caller that wants
// the screens to follow must invoke the event itself.
std::vector<std::shared_ptr<RWeapon>>& RPlayer::WeaponList() {
    return state->WeaponList;
}

std::vector<std::shared_ptr<RActiveItem>>& RPlayer::ActiveItemList() {
    return state->ActiveItemList;
}

std::vector<std::int32_t>& RPlayer::PassiveItemList() {
    return state->PassiveItemList;
}

// --- the unit base's operations ---------------------------------------------------------------------

void RPlayer::SetHP(float value) {
    // The base runs before the event goes out, so listeners read the health after the change. The
    // event is raised even when the value is the same as before.
    RUnit::SetHP(value);
    state->PlayerDataUpdateAction.Invoke();
}

void RPlayer::SetMaxHP(float value) {
    RUnit::SetMaxHP(value);
    state->PlayerDataUpdateAction.Invoke();
}

void RPlayer::SetExHP(float value) {
    RUnit::SetExHP(value);
    state->PlayerDataUpdateAction.Invoke();
}

float RPlayer::GetSpeed() {
    // Worked out anew from speedUps on every call, so the charge slowdown below never builds on an
    // already slowed value. The ice debuff is not part of it; the callers that move the hero apply
    // it.
    FS = NumAlgorithm::GetSpeed(speedUps);
    if (RUnitManager::isInBattle() && rangeWeapon != nullptr && rangeWeapon->itemType == kTitanWand) {
        const float q = ChargeRatio();
        if (q > 1.0f) {
            // Over-charging slows the hero linearly, down to 30 % at the ratio where it tops out.
            constexpr float m = TitanWand::MAX_SLOWDOWN_PERCENT;
            // A ratio of half m gives 0.3 + 0.7 * 0.5 = 0.65 of the speed, and m gives 0.3.
            // Without the min, a longer charge would go on below 30 %.
            FS = FS * 0.3f + FS * 0.7f * (1.0f - std::min(q, m) / m);
        }
    }
    return FS;
}

void RPlayer::OnDestroy() {
    RUnit::OnDestroy();
    // The marker stands beside the hero, not under it.
    if (engine::Transform* marker = TargetPoint.Get(); marker != nullptr)
        engine::Destroy(&marker->GetObject());
}

void RPlayer::Initialize() {
    // Set before anything else, so code reached from the base set-up or from the setters' event
    // already finds this hero through Instance().
    state->Instance = this;
    RUnit::Initialize();
    state->isImmobile = false;
    state->isMeleeAttack = false;
    state->isChaotic = false;
    state->isAutoEquip = true;

    // The scene's manager holds the run's start settings; without one the run starts from none.
    const RUnitManager* manager = RUnitManager::Instance();
    GoldCount::SetCoin(manager != nullptr ? manager->StartCoins : 0);

    SetMaxHP(static_cast<float>(kStartMaxHP));
    // Has to come before SetMana, which limits its value by this maximum.
    SetMaxMana(kStartMaxMana);
    SetHP(static_cast<float>(kStartMaxHP));
    // With the manager's InfinitMana flag even this call fills the mana to the maximum.
    SetMana(0);
    SetExHP(0.0f);
    resurrection = 0;
    // Starts at 1 and not 0 because item rows are added to it, not multiplied in: two items of 0.5
    // make 2.0.
    damageMultiplier = 1.0f;
    SetWeight(30.0f);
    SetWeightMultiplier(1.0f);
    forwardPathCount = 1;
    spread = kStartSpread;
    difficulty = 0;
    storeDiscount = 0.0f;
    extraPickupRadius = 0.0f;
    stickyRadius = 0.0f;
    extraHeartDropRate = 0.0f;
    stealing = 0.0f;
    defense = 0;
    meleeDefense = 0;
    tradeSkill = 0;
    assassin = 0;
    manaCharge = 1;

    SetNoWeapon();
    ShowEffect(ChargeEffect, false);
    ShowEffect(DizzyStars, false);
    if (const engine::ParticleSystem* glow = ChargeEffectGlow.Get(); glow != nullptr)
        _chargeEffectGlowColor = glow->main.startColor;
    if (const engine::ParticleSystem* sparks = ChargeEffectSparks.Get(); sparks != nullptr)
        _chargeEffectSparkColor = sparks->main.startColor;

    // Without an AnimationPlayer this stays empty; Layer and PlayOn then return null and
    // IsPlayingOn false, so the stance code needs no tests of its own.
    _animation = GetObject().GetComponent<engine::AnimationPlayer>();
    if (engine::AnimationPlayer* animation = _animation.Get(); animation != nullptr) {
        if (_animStand) animation->Play(_animStand);
        if (engine::AnimationLayer* layer = animation->Layer(kRightArmLayer)) layer->SetMask(_rightArmMask);
        if (engine::AnimationLayer* layer = animation->Layer(kLeftArmLayer)) layer->SetMask(_leftArmMask);
        if (engine::AnimationLayer* layer = animation->Layer(kBothArmsLayer)) layer->SetMask(_bothArmsMask);
    }
    _animStateRun.Reset();
    const float now = engine::Time::GetTime();
    _meleeAtkTimer = now;
    _rangeAtkTimer = now;
    _isChargeDone = false;
    _isAttackFreezed = false;
    _chargeTimer = 0.0f;
    _shieldTimer = 0.0f;

    _shieldCollider = GetObject().GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* shield = _shieldCollider.Get(); shield != nullptr) shield->SetEnabled(false);
    _forceFieldCollider = GetObject().GetComponent<engine::SphereCollider>();
    // The collider's enabled state is also the flag UpdateModes reads for a running force field,
    // so switching it off here ends that countdown too.
    if (engine::SphereCollider* field = _forceFieldCollider.Get(); field != nullptr) field->SetEnabled(false);

    // One object is shared by both hands and all ring slots, so writing to its data through one
    // empty slot would change every other. IsEmpty knows it by its item type.
    const std::shared_ptr<RWeapon> placeholder = RItemManager::GetNoWeapon();
    rangeWeapon = placeholder;
    meleeWeapon = placeholder;
    equipments.fill(placeholder);

    // The capsule the target searches measure the hero by.
    state->colliderRadius = 0.0f;
    if (auto* capsule = GetObject().GetComponent<engine::CapsuleCollider>(); capsule != nullptr) {
        capsule->SetEnabled(true);
        state->colliderRadius = capsule->GetRadius();
        if (const auto material = RAssetManager::Load<engine::PhysicMaterial>(
                kLivingMaterial, RAssetManager::AssetTypeEnum::Configs))
            capsule->SetMaterial(*material);
    }

    // The marker stays where the finger steers, whichever way the hero runs and turns.
    if (engine::Transform* marker = TargetPoint.Get(); marker != nullptr) {
        // From here on the marker is a sibling of the hero and no longer goes with it, which is
        // why OnDestroy removes it by hand.
        marker->SetParent(GetTransform().GetParent(), true);
        marker->GetObject().SetActive(false);
    }
    ShowEffect(MeleeRangeOutline, false);

    // Taking a frame's time from the largest float leaves it unchanged, so a countdown from it
    // never ends.
    if (manager != nullptr && manager->Invincible) SetInvincible(std::numeric_limits<float>::max());
}

// Finishes a colour flash that was still running at death, so the body does not keep the flash
// colour. Once the timer is at or below 0 nothing is done, so the colour is reset once.
void RPlayer::RDeadUnitUpdate() {
    if (_flashTimer > 0.0f) {
        _flashTimer -= engine::Time::DeltaTime();
        if (_flashTimer <= 0.0f) ResetMaterialColor();
    }
}

// One frame of the hero. The mode timers run before the death test, the rest only for a living
// hero. The touch is read before moving and attacking, so both work with this frame's finger and
// with a lift noticed in this frame.
void RPlayer::RUnitUpdate() {
    RUnit::RUnitUpdate();
    UpdateModes();
    if (unitState.isDead) return;
    TrackTouch();

    // A shocked or immobile hero neither moves, aims, attacks nor picks anything up, though its
    // touch is still tracked above.
    if (!state->isImmobile && !(elecDebuff > 0.0f)) {
        if (_isTouch) PlayerMove();
        if (!state->isMeleeAttack) PlayerAim();
        if (!RUnitManager::isInBattle() || _isAttackFreezed) {
            // No attack: the model of the weapon the finger would use next.
            const bool ranged = _isTouch || IsEmpty(meleeWeapon);
            ResetCurrentWeapon(ranged);
            if (!ranged && !state->isMeleeAttack) MeleeStance();
            HideChargeEffect();
        } else {
            PlayerAttack();
        }
        // Capacity is asked first: when that test fails, no drop is looked up and none is taken.
        if (UIBagPop::CheckWeaponCapacity()) {
            if (std::shared_ptr<RItem> item = DropWeaponManager::GetItem(this)) PickupItem(item);
        }
    }

    // Outside the block above, so balls and beams already out are updated even while the hero is
    // shocked or immobile.
    UpdateYoyoBalls();
    UpdateBindingBeams();

    // The stances reset this handle, so the clip speed is set only while a run state is held.
    if (engine::AnimationState* run = _animStateRun.Get(); run != nullptr) {
        // A speed of 4 plays the clip at 0.8; a speed of 1 would give 0.2 and is raised to 0.6,
        // and 12 would give 2.4 and is cut to 2.
        float speed = std::clamp(glm::length(GetVelocity()) / kRunClipRate, kRunClipMin, kRunClipMax);
        // The legs run backwards while the hero shoots behind itself.
        if (glm::dot(GetTransform().GetForward(), _moveDir) < 0.0f) speed = -speed;
        run->SetSpeed(speed);
    }
}

// --- mana and bottles ---------------------------------------------------------------------------------

void RPlayer::SetMaxMana(std::int32_t value) {
    _maxMana = value;
    state->PlayerDataUpdateAction.Invoke();
}

void RPlayer::SetMana(std::int32_t value) {
    const RUnitManager* manager = RUnitManager::Instance();
    // With a maximum of 5, a value of 7 becomes 5 and -1 becomes 0. The outer max lets 0 win even
    // over a negative maximum. With InfinitMana the value passed in is ignored.
    _mana = manager != nullptr && manager->InfinitMana ? _maxMana : std::max(0, std::min(value, _maxMana));
    state->PlayerDataUpdateAction.Invoke();
}

// Stored as given: neither this nor the mana bottle's setter applies a limit, so the caller has to
// keep the value in range.
void RPlayer::SetHeartInBottle(std::int32_t value) {
    _heartInBottle = value;
    state->PlayerDataUpdateAction.Invoke();
}

void RPlayer::SetManaInBottle(std::int32_t value) {
    _manaInBottle = value;
    state->PlayerDataUpdateAction.Invoke();
}

// --- movement ---------------------------------------------------------------------------------------------

float RPlayer::GetMoveSpeed() {
    // JoystickControl and CoordControl carry the same halving in their own code, so a change to
    // the ice slowdown has to be made in all three places.
    const float speed = GetSpeed();
    return iceDebuff > 0.0f ? speed * 0.5f : speed;
}

void RPlayer::ResetMoveDir() {
    // Both the run direction and the facing are set, because RUnitUpdate compares them: left
    // pointing apart, they would make the run clip play backwards.
    _moveDir = engine::kForward;
    GetTransform().SetForward(engine::kForward);
}

void RPlayer::PlayerMove() {
    // Returning here changes no velocity; the hero keeps the one it had.
    if (state->isImmobile || RUnitManager::IsTimePaused()) return;
    ControlManager* controls = ControlManager::Instance();
    if (controls == nullptr) return;
    if (controls->IsJoystick) {
        controls->ShowJoystick();
        JoystickControl();
    } else {
        CoordControl();
    }
}

void RPlayer::JoystickControl() {
    // During a melee attack the joystick changes neither the velocity nor the marker;
    // CoordControl, by contrast, still moves its marker then.
    if (state->isMeleeAttack) return;
    const ControlManager* controls = ControlManager::Instance();
    const DynamicJoystick* joystick = controls != nullptr ? controls->Joystick.Get() : nullptr;
    // A missing joystick counts as a centred one, so the hero stands.
    const Vector2 d = joystick != nullptr ? joystick->Direction() : Vector2(0.0f);
    const Vector3 position = GetTransform().GetPosition();
    if (engine::Transform* marker = TargetPoint.Get(); marker != nullptr) {
        marker->GetObject().SetActive(true);
        marker->SetPosition(Vector3(position.x + kJoystickMarkerReach * d.x, kMarkerHeight,
                                    position.z + kJoystickMarkerReach * d.y));
    }
    const float length = glm::length(d);
    if (length > 0.0f) {
        Vector3 n = engine::SafeNormalize(Vector3(d.x, 0.0f, d.y));
        // Turned round after the marker was placed, so a dizzy hero runs away from the marker,
        // which still shows the finger's direction.
        if (state->isChaotic) n = -n;
        float s = GetSpeed();
        if (iceDebuff > 0.0f) s *= 0.5f;
        // Half-way through the zone, at 0.191, the share is 0.3 + 0.7 * 0.5 = 0.65. It reaches 1
        // exactly at the zone's edge, so the speed does not jump there.
        const float share =
            length < kCreepZone ? kCreepStart + (1.0f - kCreepStart) * length / kCreepZone : 1.0f;
        SetVelocity(n * s * share);
        unitState.isInWalking = true;
        _moveDir = n;
        // Started only when it is not playing yet, so the clip does not begin again each frame.
        // The state is kept for RUnitUpdate, which sets its speed.
        if (!IsPlayingOn(kBodyLayer, _animRun)) _animStateRun = PlayOn(kBodyLayer, _animRun, kStanceFade);
    } else {
        StandStillStance();
        SetVelocity(Vector3(0.0f));
        unitState.isInWalking = false;
    }
}

// Steers by how far the finger has travelled, not by where it is: the first call of a touch notes
// the hero's and the finger's positions, and the steering point is the hero's start plus the
// scaled travel. TrackTouch clears the note on a lift, so the next touch starts from the hero's
// new place.
void RPlayer::CoordControl() {
    if (RUIManager::IsBlockMovement()) return;
    const Vector2 p = FingerPosition();
    const Vector3 position = GetTransform().GetPosition();
    if (!_firstTouchProcessed) {
        _firstTouchProcessed = true;
        _tempPlayerStartPos = position;
        _tempTouchStartPos = p;
    }
    engine::Transform* marker = TargetPoint.Get();
    if (marker != nullptr) marker->GetObject().SetActive(true);

    const ControlManager* controls = ControlManager::Instance();
    const int sensitivity = controls != nullptr ? controls->Sensitivity : kBaseSensitivity;
    // Setting 6 gives 1.28 and setting 1 gives 0.58.
    const float k = static_cast<float>(sensitivity - kBaseSensitivity) * kSensitivityStep + 1.0f;
    const Vector2 delta = p - _tempTouchStartPos;
    const engine::Canvas* canvas = RUIManager::Canva();
    const float f = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    // Screen pixels to canvas units; a canvas scaled to nothing moves nothing.
    const float perUnit = f != 0.0f ? 1.0f / f : 0.0f;
    // Measured from the start of the touch, so frame errors do not add up and a finger brought
    // back to its start steers back to the hero's start. With k = 1 and a canvas scale of 2, 100
    // pixels to the right are 0.03 * 100 / 2 = 1.5 units.
    _tempPlayerAimPos = _tempPlayerStartPos +
                        Vector3(k * kPixelsToX * delta.x * perUnit, 0.0f, k * kPixelsToZ * delta.y * perUnit);
    _tempPlayerAimPos.y = 0.0f;
    // Only the point is limited, not the finger's travel: a finger that went past the edge has to
    // come back as far before the point leaves the edge. Done before the marker and the chase,
    // which both use the result.
    LimitAim();
    if (marker != nullptr) marker->SetPosition(_tempPlayerAimPos + Vector3(0.0f, kMarkerHeight, 0.0f));
    // The marker has already followed the finger; only the running is held back during a melee
    // attack.
    if (state->isMeleeAttack) return;

    const Vector3 v = _tempPlayerAimPos - position;
    const float dist = glm::length(v);
    if (dist > kStopRadius) {
        const Vector3 toward = engine::SafeNormalize(v);
        // Slowing down near the point.
        Vector3 u = dist > kSlowRadius ? toward : 1.8f * v + 0.1f * toward;
        if (state->isChaotic) u = -u;
        float s = GetSpeed();
        if (iceDebuff > 0.0f) s *= 0.5f;
        SetVelocity(Vector3(u.x, 0.0f, u.z) * s);
        // Shorter than 1 near the point, unlike the joystick's unit vector. RUnitUpdate reads only
        // the sign of its product with the facing.
        _moveDir = Vector3(u.x, 0.0f, u.z);
        if (!IsPlayingOn(kBodyLayer, _animRun)) PlayOn(kBodyLayer, _animRun, kStanceFade);
        _lastMoveTime = engine::Time::GetTime();
    } else {
        // The delay lets the run clip play through short stops, so a finger moving in small steps
        // does not make the hero flicker between running and standing. The velocity drops to 0 at
        // once all the same.
        if (IsPlayingOn(kBodyLayer, _animRun) && engine::Time::GetTime() - _lastMoveTime > kStandDelay)
            StandStillStance();
        SetVelocity(Vector3(0.0f));
        unitState.isInWalking = false;
    }
}

// std::clamp needs its lower bound at or below the upper one, so the boundary's minimums must not
// exceed its maximums by more than the two margins.
void RPlayer::LimitAim() {
    Vector3& aim = _tempPlayerAimPos;
    aim.x = std::clamp(aim.x, MapBoundary::MinX - kAimMargin, MapBoundary::MaxX + kAimMargin);
    aim.z = std::clamp(aim.z, MapBoundary::MinZ - kAimMargin, MapBoundary::MaxZ + kAimMargin);
}

// --- helpers
// ------------------------------------------------------------------------------------------------

bool RPlayer::IsEmpty(const std::shared_ptr<RWeapon>& weapon) {
    // A hand counts as empty both when it is null and when it holds the shared placeholder, so
    // testing for null alone is not enough.
    return weapon == nullptr ||
           weapon->itemType == static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
}

std::int32_t RPlayer::ClassOf(const std::shared_ptr<RWeapon>& weapon) {
    // Null gives 0, but the placeholder gives whatever class its data holds; callers that care
    // about an empty hand ask IsEmpty as well.
    return weapon != nullptr ? weapon->data.ItemClass : 0;
}

// Until it is cleared further down, _isTouch still holds the last update's answer, so a lift shows
// as no finger now with the flag still set. That part runs once per lift and asks for the melee
// attack; the stopping after it is repeated on every frame without a finger.
void RPlayer::TrackTouch() {
    UIGamingPage* page = UIGamingPage::Instance();
    if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0)) {
        _isTouch = true;
        if (page != nullptr) page->FadeItemGrid(true);
        // A raised shield drops on the first touch once it has been up long enough.
        if (state->isMeleeAttack && ClassOf(meleeWeapon) == static_cast<std::int32_t>(ClassEnum::Shield))
            LowerShield(false);
        return;
    }
    if (_isTouch) {
        // The finger was lifted since the last update.
        if (skipOneMeleeAttack) {
            skipOneMeleeAttack = false;
            _prepareMeleeAttack = false;
        } else {
            _prepareMeleeAttack = true;
        }
    }
    _isTouch = false;
    if (page != nullptr) page->FadeItemGrid(false);
    _firstTouchProcessed = false;
    SetVelocity(Vector3(0.0f));
    unitState.isInWalking = false;
    // While an item is in use the marker stays shown after the lift.
    if (!state->isUsingItem) {
        if (engine::Transform* marker = TargetPoint.Get(); marker != nullptr)
            marker->GetObject().SetActive(false);
    }
    if (IsPlayingOn(kBodyLayer, _animRun) && !state->isMeleeAttack) LiftStance();
}

// Picks the stance after the finger leaves a running hero. A melee weapon that is not a shield
// comes first, then a bow with no melee weapon, then a charged wand, then the plain stance.
void RPlayer::LiftStance() {
    const std::int32_t melee = ClassOf(meleeWeapon);
    const auto blade = static_cast<std::int32_t>(ClassEnum::Blade);
    const auto twoHanded = static_cast<std::int32_t>(ClassEnum::TwoHanded);
    if (!IsEmpty(meleeWeapon) && melee != static_cast<std::int32_t>(ClassEnum::Shield)) {
        // The blade comes up, ready for the swing the lift asks for.
        const engine::ClipRef& clip = melee == blade ? _animStandMelee : _animStandTwoHanded;
        if (!IsPlayingOn(kBodyLayer, clip)) {
            PlayOn(kBodyLayer, clip, kStanceFade);
            _animStateRun.Reset();
            // Classes other than Blade also take the two-handed clip, but only these two sound.
            // Inside the clip test, so the sound plays once per raise.
            if (melee == blade || melee == twoHanded) engine::AudioManager::PlaySound(kRaiseSwordSound);
        }
        return;
    }
    // A bow carried with a shield does not get this stance and falls through to the plain one.
    if (IsEmpty(meleeWeapon) && ClassOf(rangeWeapon) == static_cast<std::int32_t>(ClassEnum::Bow)) {
        StandOn(_animStandMelee);
        return;
    }
    if (ClassOf(rangeWeapon) == static_cast<std::int32_t>(ClassEnum::ChargedWand)) {
        if (!IsPlayingOn(kBodyLayer, _animStand)) {
            // The arm layer would go on covering the right arm, so it is stopped, and the stance
            // starts without a fade to change with it in the same frame.
            if (engine::AnimationLayer* arm = Layer(kRightArmLayer)) arm->Stop();
            PlayOn(kBodyLayer, _animStand, 0.0f);
        }
        _animStateRun.Reset();
        return;
    }
    StandOn(_animStand);
}

// Acts only while the run clip plays, so the movement code can call it every frame without
// breaking into another clip. The finger is still down here, so the ranged weapon alone decides
// the stance.
void RPlayer::StandStillStance() {
    if (!IsPlayingOn(kBodyLayer, _animRun)) return;
    const std::int32_t ranged = ClassOf(rangeWeapon);
    if (ranged == static_cast<std::int32_t>(ClassEnum::Bow)) {
        StandOn(_animStandMelee);
    } else if (ranged == static_cast<std::int32_t>(ClassEnum::ChargedWand)) {
        if (!IsPlayingOn(kBodyLayer, _animStand)) {
            if (engine::AnimationLayer* arm = Layer(kRightArmLayer)) arm->Stop();
            PlayOn(kBodyLayer, _animStand, 0.0f);
        }
        _animStateRun.Reset();
    } else {
        StandOn(_animStand);
    }
}

void RPlayer::MeleeStance() {
    // Class 0 and any class without a case of its own end in the plain stance.
    switch (static_cast<ClassEnum>(ClassOf(meleeWeapon))) {
        case ClassEnum::Blade:
            StandOn(_animStandMelee);
            break;
        case ClassEnum::TwoHanded:
            StandOn(_animStandTwoHanded);
            break;
        case ClassEnum::Shield:
            StandOn(_animStandBlock);
            break;
        default:
            StandOn(_animStand);
            break;
    }
}

void RPlayer::HideChargeEffect() {
    // RUnitUpdate calls this every frame without an attack; the test keeps the sound from being
    // stopped again each time.
    if (!IsShown(ChargeEffect)) return;
    ShowEffect(ChargeEffect, false);
    engine::AudioManager::StopSound(kChargingSound, kSoundFade);
}

// Counts down chaos, invincibility, the force field, super mode and omnidirection mode, each with
// a timer of its own, so they can overlap and end in any order.
void RPlayer::UpdateModes() {
    const float dt = engine::Time::DeltaTime();
    const Vector3 position = GetTransform().GetPosition();
    // Flips the object each time more than 0.1 seconds have added up: with frames of 0.03 seconds
    // that is every fourth one, at 0.12. A missing object only has its timer run.
    const auto blink = [dt](float& timer, engine::SceneObject* object) {
        timer += dt;
        if (timer > kBlinkInterval) {
            if (object != nullptr) object->SetActive(!object->ActiveSelf());
            timer = 0.0f;
        }
    };

    if (state->isChaotic) {
        _chaosTimer -= dt;
        engine::SceneObject* stars = DizzyStars ? &DizzyStars->GetObject() : nullptr;
        if (_chaosTimer < kDizzyBlinkTime) blink(_dizzyStarFlashTimer, stars);
        if (_chaosTimer < 0.0f) {
            state->isChaotic = false;
            // The blink may have left the stars on or off, so they are hidden outright.
            ShowEffect(DizzyStars, false);
        }
    }

    if (unitState.isInvincible) {
        _invincibleTimer -= dt;
        if (_invincibleTimer < 0.0f) {
            ResetMaterialColor();
            unitState.isInvincible = false;
        }
    }

    // The field's object is moved to the hero every frame, and it blinks in its last three seconds
    // to show that it is about to end.
    if (const engine::SphereCollider* field = _forceFieldCollider.Get();
        field != nullptr && field->IsEnabled()) {
        engine::SceneObject* object = _forceFieldObject.Get();
        if (object != nullptr) object->GetTransform().SetPosition(position);
        if (_forceFieldTimer < kForceFieldBlinkTime) blink(_forceFieldFlashTimer, object);
        _forceFieldTimer -= dt;
        if (_forceFieldTimer < 0.0f) DisableForceField();
    }

    // A mode ends once its timer has run out; at exactly 0 it is off already.
    if (_superTimer > 0.0f) {
        if (engine::ParticleSystem* effect = _devilsBloodEffect.Get(); effect != nullptr)
            effect->GetTransform().SetPosition(position);
        _superTimer -= dt;
        if (_superTimer <= 0.0f) EndSuperMode();
    }
    if (_omnidirectionTimer > 0.0f) {
        if (engine::ParticleSystem* effect = _omnidirectionEffect.Get(); effect != nullptr)
            effect->GetTransform().SetPosition(position);
        _omnidirectionTimer -= dt;
        if (_omnidirectionTimer <= 0.0f) EndOmnidirectionMode();
    }
}

// In screen pixels. The first touch goes before the mouse, matching TrackTouch, which accepts
// either.
Vector2 RPlayer::FingerPosition() {
    if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::MousePosition();
}

float RPlayer::ChargeRatio() const {
    const float cooldown = rangeWeapon != nullptr ? rangeWeapon->data.Cooldown : 0.0f;
    // Not capped at 1: a cooldown of 2 charged for 3 seconds gives 1.5, which GetSpeed takes as
    // over-charging. A cooldown of 0 gives 0 instead of a division by zero.
    return cooldown > 0.0f ? _chargeTimer / cooldown : 0.0f;
}

engine::AnimationLayer* RPlayer::Layer(int index) const {
    engine::AnimationPlayer* animation = _animation.Get();
    return animation != nullptr ? animation->Layer(index) : nullptr;
}

bool RPlayer::IsPlayingOn(int layer, const engine::ClipRef& clip) const {
    // An unset clip counts as not playing.
    const engine::AnimationLayer* l = clip ? Layer(layer) : nullptr;
    return l != nullptr && l->IsPlaying(clip);
}

engine::AnimationState* RPlayer::PlayOn(int layer, const engine::ClipRef& clip, float fade, bool fromStart) {
    engine::AnimationLayer* l = clip ? Layer(layer) : nullptr;
    // An unset clip or a missing layer plays nothing and gives null, so a caller that uses the
    // state has to test it.
    if (l == nullptr) return nullptr;
    return l->Play(clip, fade, fromStart ? engine::FadeMode::FromStart : engine::FadeMode::FixedSpeed);
}

void RPlayer::StopArmLayers() {
    // The body layer is left alone, so a run or stance below goes on.
    for (const int index : {kRightArmLayer, kLeftArmLayer, kBothArmsLayer})
        if (engine::AnimationLayer* layer = Layer(index)) layer->Stop();
}

void RPlayer::StandOn(const engine::ClipRef& clip) {
    // Starting the clip only when it is not playing lets this be called every frame. Dropping the
    // run state afterwards keeps RUnitUpdate from setting the speed of a run that is over.
    if (!IsPlayingOn(kBodyLayer, clip)) PlayOn(kBodyLayer, clip, kStanceFade);
    _animStateRun.Reset();
}

void RPlayer::ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown) const {
    if (engine::ParticleSystem* particle = effect.Get(); particle != nullptr)
        particle->GetObject().SetActive(shown);
}

bool RPlayer::IsShown(const engine::Ref<engine::ParticleSystem>& effect) {
    const engine::ParticleSystem* particle = effect.Get();
    // A missing effect counts as hidden, so HideChargeEffect then returns before it reaches the
    // sound.
    return particle != nullptr && particle->GetObject().ActiveSelf();
}

// Each string is a field's registered name, written apart from the member itself, so renaming a
// member in C++ leaves the registered name as it was.
STONETOWER_COMPONENT(RPlayer, c) {
    c.Base<RUnit>()
        .Field("RightHand", &RPlayer::RightHand)
        .Field("LeftHand", &RPlayer::LeftHand)
        .Field("TargetPoint", &RPlayer::TargetPoint)
        .Field("ChargeEffect", &RPlayer::ChargeEffect)
        .Field("ChargeEffectEnergy", &RPlayer::ChargeEffectEnergy)
        .Field("ChargeEffectSparks", &RPlayer::ChargeEffectSparks)
        .Field("ChargeEffectGlow", &RPlayer::ChargeEffectGlow)
        .Field("DizzyStars", &RPlayer::DizzyStars)
        .Field("MeleeRangeOutline", &RPlayer::MeleeRangeOutline)
        .Field("MeleeRangeGlow", &RPlayer::MeleeRangeGlow)
        .Field("_animStand", &RPlayer::_animStand)
        .Field("_animStandMelee", &RPlayer::_animStandMelee)
        .Field("_animStandTwoHanded", &RPlayer::_animStandTwoHanded)
        .Field("_animStandBlock", &RPlayer::_animStandBlock)
        .Field("_animRun", &RPlayer::_animRun)
        .Field("_animSlash", &RPlayer::_animSlash)
        .Field("_animSlashTwoHanded", &RPlayer::_animSlashTwoHanded)
        .Field("_animShoot", &RPlayer::_animShoot)
        .Field("_animShootMove", &RPlayer::_animShootMove)
        .Field("_animChargeWand", &RPlayer::_animChargeWand)
        .Field("_animDraw", &RPlayer::_animDraw)
        .Field("_animFall", &RPlayer::_animFall)
        .Field("_animParry", &RPlayer::_animParry)
        .Field("_rightArmMask", &RPlayer::_rightArmMask)
        .Field("_leftArmMask", &RPlayer::_leftArmMask)
        .Field("_bothArmsMask", &RPlayer::_bothArmsMask);
}

}  // namespace Ruvan
