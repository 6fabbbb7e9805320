/*
 * Keeps the huge bird's state from frame to frame and carries out its attacks when they are
 * called. Initialize puts it at flying height with its model hidden; from then on isFlying decides
 * at each update whether the marker shows and the fly time counts, while the tint follows the
 * actual height. An attack creates its weapon by item type and fires nothing when none comes back.
 * The dash also leaves a hit object behind, held in _hitObjTouch and tracked by _attacks, which
 * Die ends before the base death runs.
 */
#include "npcs/bosses/HugeBurbird.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ClipOperations.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/bosses/BossRules.h"

namespace Ruvan {
namespace {

constexpr float kLiftSpeed = 0.5f;
constexpr float kTakeOffSpeed = 0.25f;
constexpr float kFeatherReach = 1.5f;
constexpr float kDebrisMinScale = 1.0f;
constexpr float kDebrisMaxScale = 5.0f;
const engine::Vector3 kDashTouchOffset{0.0f, 0.75f, 0.0f};

engine::Vector3 TurnAboutUp(const engine::Vector3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::kUp) * v;
}

}  // namespace

void HugeBurbird::Initialize(const RUnitDataData& row) {
    isFlying = true;
    flyTime = 0.0f;
    _stamina = kRestedStamina;
    _attackFlag = 0;
    _hitObjTouch.Reset();
    _attacks.EndAll(*this);

    engine::Transform& transform = GetTransform();
    const engine::Vector3 at = transform.GetPosition();
    transform.SetPosition({at.x, FLY_HEIGHT, at.z});
    if (engine::SceneObject* indicator = targetIndicator.Get(); indicator != nullptr)
        indicator->SetActive(true);
    ShowModel(false);

    BossRules::SetCooldowns(*this, {8.0f, 1.0f, 20.0f});
    RNPC::Initialize(row);

    _flashIntensity = BossRules::kHitFlashIntensity;
    // The class's own TakeOff() hides the base's two-argument one, so the call has to name RUnit
    // to compile.
    RUnit::TakeOff(FLY_HEIGHT, kLiftSpeed);
}

void HugeBurbird::RUnitUpdate() {
    RNPC::RUnitUpdate();
    if (engine::SceneObject* indicator = targetIndicator.Get(); indicator != nullptr) {
        if (isFlying) {
            if (!indicator->ActiveSelf()) indicator->SetActive(true);
            engine::Transform& t = indicator->GetTransform();
            const engine::Vector3 p = t.GetPosition();
            // Only the height is overwritten; x and z are read back from the marker itself, so it
            // keeps whatever sideways position it has while staying just above the ground.
            t.SetPosition({p.x, kIndicatorHeight, p.z});
        } else if (indicator->ActiveSelf()) {
            indicator->SetActive(false);
        }
    }
    flyTime = isFlying ? flyTime + engine::Time::DeltaTime() : 0.0f;
    UpdateTint();
}

void HugeBurbird::UpdateTint() {
    engine::SceneObject* body = model.Get();
    if (body == nullptr) return;
    // The model's own renderer: the first active one of the whole hierarchy may be the marker's.
    engine::Renderer* renderer = body->GetComponentInChildren<engine::Renderer>();
    if (renderer == nullptr) return;
    const auto material = renderer->GetMaterial(0);
    if (material == nullptr) return;
    constexpr float half = FLY_HEIGHT / 2.0f;
    const float y = GetTransform().GetPosition().y;
    // With a flying height of 15, half is 7.5: at y = 11.25 the grey is 1 - 3.75 / 7.5 = 0.5, at
    // 15 it is 0, and at 7.5 or lower it stays 1.
    const float g = y > half ? 1.0f - (y - half) / half : 1.0f;
    material->SetColor(engine::Color(g, g, g, 1.0f));
}

void HugeBurbird::Die() {
    if (unitState.isDead) return;
    // The dash's touch goes first: a dead bird strikes nothing.
    if (RHitObject* touch = _hitObjTouch.Get(); touch != nullptr) touch->OnDestroy();
    _hitObjTouch.Reset();
    _attacks.EndAll(*this);
    // The body falls where the player can see it, not hidden high above its marker.
    ShowModel(true);
    if (engine::SceneObject* indicator = targetIndicator.Get(); indicator != nullptr)
        indicator->SetActive(false);
    RNPC::Die();
    BossRules::DropPoolItem(*this, RItemManager::RItemPoolTypeEnum::HugeBurbird);
}

void HugeBurbird::FeatherAttack() {
    // A clip fading out under the die clip may still pass its event.
    if (unitState.isDead) return;
    const std::shared_ptr<RWeapon> feathers = RItemManager::CreateWeapon(kFeatherWeapon, false);
    // Leaving here does not advance _attackFlag, so the next call tries the same fan again.
    if (feathers == nullptr) return;
    const engine::Transform& transform = GetTransform();
    const engine::Vector3 forward = transform.GetForward();
    // Eight feathers 15 degrees apart span 105 degrees. An even count runs from -40 to 65 degrees
    // about the bird's forward direction, an odd one from -80 to 25, so the two fans overlap but
    // lie 40 degrees apart.
    const float baseTurn = _attackFlag % 2 == 0 ? kEvenFanTurn : kOddFanTurn;
    const engine::Vector3 f = TurnAboutUp(engine::SafeNormalize({forward.x, 0.0f, forward.z}), baseTurn);
    engine::Vector3 start = transform.GetPosition() + kFeatherReach * forward;
    start.y = RHitObjectManager::STANDARD_HEIGHT;
    for (int i = 0; i < kFeatherCount; ++i)
        feathers->Shoot(this, start, TurnAboutUp(f, static_cast<float>(i) * kFeatherStep));
    ++_attackFlag;
}

void HugeBurbird::DropBomb() {
    if (unitState.isDead) return;
    const engine::Vector3 at = GetTransform().GetPosition();
    // The marker takes only x and z from this point, while the egg starts at the bird's full
    // height. The marker is placed first and appears even when no egg can be created.
    BossRules::PlaceGroundMarker(at);
    if (const auto egg = RItemManager::CreateWeapon(kEggBombWeapon, false); egg != nullptr)
        egg->Shoot(this, at, -engine::kUp);
}

void HugeBurbird::ImpactGround() {
    if (unitState.isDead) return;
    if (const auto blow = RItemManager::CreateWeapon(kImpactWeapon, false); blow != nullptr)
        blow->Attack(this);
    const auto debris = RItemManager::CreateWeapon(kDebrisWeapon, false);
    if (debris == nullptr) return;
    const engine::Vector3 at = GetTransform().GetPosition();
    for (int i = 0; i < kDebrisCount; ++i) {
        const float angle = engine::Random::Range(0.0f, 360.0f);
        const float scale = engine::Random::Range(kDebrisMinScale, kDebrisMaxScale);
        // The vector (1, 1, 1) turned about up keeps a horizontal length of about 1.41, so a scale
        // of 1 to 5 puts the targets roughly 1.4 to 7.1 from the bird across the ground. The scale
        // also multiplies the height part of the offset, which therefore runs from 1 to 5.
        debris->Throw(this, at + TurnAboutUp(engine::Vector3(1.0f), angle) * scale, 0.0f);
    }
}

void HugeBurbird::DashAttack() {
    if (unitState.isDead) return;
    const auto touch = RItemManager::CreateWeapon(kDashTouchWeapon, false);
    if (touch == nullptr) return;
    _hitObjTouch = touch->CreateHitObject(this, kDashTouchOffset);
    _attacks.Track(_hitObjTouch.Get());
}

void HugeBurbird::TakeOff() {
    if (unitState.isDead) return;
    RUnit::TakeOff(FLY_HEIGHT, kTakeOffSpeed);
}

void HugeBurbird::ShowModel(bool shown) {
    if (engine::SceneObject* body = model.Get(); body != nullptr) body->SetActive(shown);
}

STONETOWER_COMPONENT(HugeBurbird, c) {
    c.Base<RNPC>()
        .Field("animAngry", &HugeBurbird::animAngry)
        .Field("animDash", &HugeBurbird::animDash)
        .Field("animExhausted", &HugeBurbird::animExhausted)
        .Field("animLanded", &HugeBurbird::animLanded)
        .Field("animLanding", &HugeBurbird::animLanding)
        .Field("animTakeoff", &HugeBurbird::animTakeoff)
        .Field("animFlap", &HugeBurbird::animFlap)
        .Field("model", &HugeBurbird::model)
        .Field("targetIndicator", &HugeBurbird::targetIndicator);
}

STONETOWER_CLIP_OPERATIONS(HugeBurbird) {
    // The names must match the events in the clips. FeatherAttack is virtual and a member pointer
    // keeps that, so a derived bird reached through this entry runs its own override.
    engine::ClipOperations::Register<HugeBurbird>("FeatherAttack", &HugeBurbird::FeatherAttack);
    engine::ClipOperations::Register<HugeBurbird>("TakeOff", &HugeBurbird::TakeOff);
}

}  // namespace Ruvan
