// The hero's timed modes (invincibility, super mode, omnidirection mode, the force field), its
// debuffs, the reset on entering a store, death and rising again with a resurrection item.

#include <algorithm>

#include "engine/anim/AnimationLayer.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "hero/player/PlayerAttribute.h"
#include "hero/player/RPlayer.h"
#include "screens/bag/UIBagPop.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// The resurrection item rises over the hero, growing, on real time while the game is paused.
constexpr float kResurrectionScale = 5.0f;
constexpr float kResurrectionHeight = 3.0f;
constexpr float kResurrectionTime = 1.0f;
constexpr float kHeartBrokenHeight = 1.5f;

}  // namespace

// --- modes --------------------------------------------------------------------------------------------

void RPlayer::SetInvincible(float duration) {
    // The new duration replaces what was left instead of adding to it: 2 seconds given with 5
    // remaining leave 2.
    unitState.isInvincible = true;
    _invincibleTimer = duration;
    // The debuffs go first: clearing them restores the mesh colour, which would wash out the tint.
    ClearAllDebuffs();
    SetInvincibleColor();
}

void RPlayer::SetSuperMode(float duration) {
    // A second call restarts the time and keeps the effect already showing, so no more than one
    // copy is spawned.
    _superTimer = duration;
    if (_devilsBloodEffect.Get() == nullptr)
        _devilsBloodEffect = RRenderUtils::SpawnParticle(kSuperEffect, false, nullptr, true,
                                                         GetTransform().GetPosition(), false);
}

void RPlayer::EndSuperMode() {
    // With the mode off the empty reference skips the despawn, which lets ClearAllBuffs call this
    // without asking first.
    _superTimer = 0.0f;
    if (engine::ParticleSystem* effect = _devilsBloodEffect.Get(); effect != nullptr)
        RRenderUtils::DespawnParticle(effect);
    _devilsBloodEffect.Reset();
}

void RPlayer::SetOmnidirectionMode(float duration) {
    // The timer is written before the projectile pattern is updated, here and when the mode ends,
    // so the update runs on the new state.
    _omnidirectionTimer = duration;
    PlayerAttribute::UpdateProjectilePattern();
    if (_omnidirectionEffect.Get() == nullptr)
        _omnidirectionEffect = RRenderUtils::SpawnParticle(kOmnidirectionEffect, false, nullptr, true,
                                                           GetTransform().GetPosition(), false);
}

void RPlayer::EndOmnidirectionMode() {
    _omnidirectionTimer = 0.0f;
    PlayerAttribute::UpdateProjectilePattern();
    if (engine::ParticleSystem* effect = _omnidirectionEffect.Get(); effect != nullptr)
        RRenderUtils::DespawnParticle(effect);
    // A despawned effect may live on in its pool. If the reference were kept, the next start could
    // take it for one still showing and spawn nothing.
    _omnidirectionEffect.Reset();
}

void RPlayer::EnableForceField(float duration) {
    // The enabled collider is what IsForceFieldOn asks about, and through it BeCollide, so the
    // protection does not depend on the visible object.
    if (engine::SphereCollider* field = _forceFieldCollider.Get(); field != nullptr) field->SetEnabled(true);
    _forceFieldTimer = duration;
    // Starting the flash timer at zero keeps a restarted field from carrying on in the middle of
    // an earlier blink.
    _forceFieldFlashTimer = 0.0f;
    engine::SceneObject* object = _forceFieldObject.Get();
    // A field that is already out is reused, so extending it leaves a single object to despawn
    // later.
    if (object == nullptr) {
        object = RSpawnPool::Spawn(kForceFieldTemplate, nullptr, true, GetTransform().GetPosition(), false);
        _forceFieldObject = object;
    }
    // A field restarted while blinking shows again.
    if (object != nullptr) object->SetActive(true);
}

void RPlayer::DisableForceField() {
    _forceFieldTimer = 0.0f;
    if (engine::SphereCollider* field = _forceFieldCollider.Get(); field != nullptr) field->SetEnabled(false);
    if (engine::SceneObject* object = _forceFieldObject.Get(); object != nullptr) RSpawnPool::Despawn(object);
    _forceFieldObject.Reset();
}

bool RPlayer::IsForceFieldOn() const {
    // The timer is not consulted: the field counts as on until its collider is disabled. Without a
    // collider it is off, whatever the timer says.
    const engine::SphereCollider* field = _forceFieldCollider.Get();
    return field != nullptr && field->IsEnabled();
}

void RPlayer::ClearAllBuffs() {
    // Invincibility is not among the modes ended here; it runs on its own timer.
    DisableForceField();
    EndSuperMode();
    EndOmnidirectionMode();
}

// --- debuffs and the store ------------------------------------------------------------------------------

bool RPlayer::HasDebuff() {
    // Dizziness is kept by the hero and not by RUnit, so both have to be asked here and both
    // cleared in ClearAllDebuffs.
    return isChaotic() || RUnit::HasDebuff();
}

void RPlayer::ClearAllDebuffs() {
    isChaotic() = false;
    ShowEffect(DizzyStars, false);
    RUnit::ClearAllDebuffs();
}

void RPlayer::ResetStatus() {
    _isAttackFreezed = false;
    StopArmLayers();
    HideChargeEffect();
    // Dizziness itself runs on until its time is up.
    ShowEffect(DizzyStars, false);
    DestroyAllBindingBeams();
}

// --- death and rising again
// ---------------------------------------------------------------------------------

void RPlayer::Die() {
    // Dying happens once; a second call must not drop weapons or restart the fall.
    if (unitState.isDead) return;
    ResetMaterialColor();
    unitState.isDead = true;
    // Dropping equips the no-weapon items, which also takes back the weapons' attributes. Hands
    // emptied earlier by the same hit are skipped.
    DropEquippedWeapons();
    SetVelocity(Vector3(0.0f));
    unitState.isInWalking = false;
    SetBodyFalling(true);
    // The arm layers stop first so that the fall on the body layer is not covered by an attack or
    // a shield pose.
    StopArmLayers();
    PlayOn(kBodyLayer, _animFall, 0.0f);
    HideChargeEffect();
    ShowEffect(DizzyStars, false);
    DestroyAllBindingBeams();
    ClearAllBuffs();
}

bool RPlayer::IsResurrectable() const {
    return std::ranges::find(PassiveItemList(), kResurrectionItem) != PassiveItemList().end();
}

void RPlayer::DoResurrectionAnimation() {
    // Each pause needs its resume. Both ways out of this method, with a model and without, reach
    // it through the callback below.
    RUnitManager::PauseTime();
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(kResurrectionItem);
    const auto prototype = row != nullptr ? RAssetManager::LoadPrefab(row->Name) : nullptr;
    const engine::Ref<RPlayer> self(this);
    const auto rise = [self] {
        // The hero may be destroyed during the animation. The reference then gives null and only
        // the rising is skipped; time resumes regardless.
        if (RPlayer* hero = self.Get(); hero != nullptr) hero->Resurrect(1.0f);
        RUnitManager::ResumeTime();
    };
    if (prototype == nullptr) {
        // Without the item's model there is nothing to watch: the hero rises at once.
        rise();
        return;
    }
    const Vector3 at = GetTransform().GetPosition() + 0.5f * GetTransform().GetForward();
    engine::SceneObject* copy = engine::Instantiate(*prototype, nullptr, false);
    engine::Transform& t = copy->GetTransform();
    t.SetPosition(at);
    t.SetRotation(glm::identity<engine::Quaternion>());
    // Unscaled time is essential: on paused game time the tween would not advance, its completion
    // would not come and the game would stay paused.
    engine::TransformTweens::Scale(t, kResurrectionScale, kResurrectionTime).SetUnscaled();
    const engine::Ref<engine::SceneObject> model(copy);
    engine::TransformTweens::MoveY(t, kResurrectionHeight, kResurrectionTime)
        .SetEase(engine::Ease::OutSine)
        .SetUnscaled()
        .OnComplete([rise, model] {
            // The hero rises and time resumes before the effect is spawned, and the model is
            // destroyed last because the effect takes its position from it.
            rise();
            if (engine::SceneObject* item = model.Get(); item != nullptr) {
                RRenderUtils::SpawnParticle(
                    kHeartBrokenEffect, true, nullptr, true,
                    item->GetTransform().GetPosition() + Vector3(0.0f, kHeartBrokenHeight, 0.0f), false);
                engine::Destroy(item);
            }
        });
}

void RPlayer::Resurrect(float hp) {
    std::vector<std::int32_t>& passives = PassiveItemList();
    // The search runs from the back, so with several copies the newest is spent and the others
    // remain for later deaths. The rising below happens even if none is found.
    if (const auto it = std::find(passives.rbegin(), passives.rend(), kResurrectionItem);
        it != passives.rend()) {
        PlayerAttribute::RemovePlayerAttribute(kResurrectionItem, false);
        // A reverse iterator's base lies one past its element. In a list 7, R, 9 with R found,
        // it.base() points to 9 and next(it).base() to R, the one to erase.
        passives.erase(std::next(it).base());
        UIBagPop::ResetStatusCard();
    }
    ++resurrection;
    unitState.isDead = false;
    SetHP(hp);
    ClearAllDebuffs();
    SetInvincible(kResurrectInvincibleTime);
    // This undoes what Die did to the body. The weapons dropped there are not given back.
    SetBodyFalling(false);
    PlayOn(kBodyLayer, _animStand, 0.0f);
}

void RPlayer::SetBodyFalling(bool falling) {
    if (auto* capsule = GetObject().GetComponent<engine::CapsuleCollider>(); capsule != nullptr) {
        // Rising makes sure the capsule is enabled; falling leaves it as it is. If the material
        // cannot be loaded, the old one stays.
        if (!falling) capsule->SetEnabled(true);
        if (const auto material = RAssetManager::Load<engine::PhysicMaterial>(
                falling ? kDeadMaterial : kLivingMaterial, RAssetManager::AssetTypeEnum::Configs))
            capsule->SetMaterial(*material);
    }
    engine::Rigidbody* body = GetRigidbody();
    if (body == nullptr) return;
    body->SetVelocity(Vector3(0.0f));
    // A falling body has gravity and keeps only its rotation frozen. A living one has no gravity
    // and is also held at its height, so pushes move it along the ground only.
    body->SetUseGravity(falling);
    const std::uint32_t held = engine::kFreezeRotation;
    body->SetConstraints(falling ? held : held | engine::kFreezePositionY);
}

}  // namespace Ruvan
