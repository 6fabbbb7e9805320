#pragma once

#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "hero/hitobjects/RHitObjectHandle.h"
#include "npcs/base/RNPC.h"
#include "npcs/bosses/BossAttackLife.h"

namespace engine {
class SceneObject;
}

namespace Ruvan {

// The huge bird boss. It spends part of each cycle high above the arena with its model hidden and
// only a marker on the ground below it, drops egg bombs from there, falls back with a blow that
// scatters debris, fans feathers, dashes at its foe and then rests exhausted. Its tasks decide the
// order of the cycle; the bird gives them its state and the attacks they call, the feathers and the
// take-off through its clips' events.
class HugeBurbird : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr float FLY_HEIGHT = 15.0f;
    static constexpr float kRestedStamina = 10.0f;
    // The weapons of its attacks, by item type.
    static constexpr std::int32_t kEggBombWeapon = 29050;
    static constexpr std::int32_t kFeatherWeapon = 29051;
    static constexpr std::int32_t kDebrisWeapon = 29052;
    static constexpr std::int32_t kImpactWeapon = 29053;
    static constexpr std::int32_t kDashTouchWeapon = 29054;
    static constexpr int kFeatherCount = 8;
    static constexpr float kFeatherStep = 15.0f;
    static constexpr float kEvenFanTurn = -40.0f;
    static constexpr float kOddFanTurn = -80.0f;
    static constexpr int kDebrisCount = 30;
    static constexpr float kIndicatorHeight = 0.1f;

    // Flying high and rested, cooldowns 8, 1 and 20 s, a dim hit flash, and rising to its height.
    void Initialize(const RUnitDataData& row) override;
    // The base's step, then the ground marker and fly time, and the tint that darkens the model the
    // higher it is.
    void RUnitUpdate() override;
    // Once: what its attacks left running ends (the dash's touch first), then the base death and one
    // item of its pool.
    void Die() override;
    // Appended: a fan of eight feathers, alternating between two fans.
    virtual void FeatherAttack();

    void ResetStamina() { _stamina = kRestedStamina; }
    void EmptyStamina() { _stamina = 0.0f; }
    bool isExhausted() const { return _stamina <= 0.0f; }
    float GetStamina() const { return _stamina; }
    int GetAttackFlag() const { return _attackFlag; }
    RHitObject* GetTouchHitObject() const { return _hitObjTouch.Get(); }
    BossAttackLife& Attacks() { return _attacks; }
    float GetFlashIntensity() const { return _flashIntensity; }

    // The attacks below, and the fan, do nothing once the bird is dead: a clip fading out under the
    // die clip may still pass their events.

    // An egg shot straight down from the bird, its marker on the ground below.
    void DropBomb();
    // The landing blow and thirty lobs of debris around the bird.
    void ImpactGround();
    // The dash's touch hit object, riding on the bird for its own lifetime.
    void DashAttack();
    // The take-off clip's event: the rise to flying height.
    void TakeOff();
    // The model shown or hidden.
    void ShowModel(bool shown);

    engine::ClipRef animAngry;
    engine::ClipRef animDash;
    engine::ClipRef animExhausted;
    engine::ClipRef animLanded;
    engine::ClipRef animLanding;
    engine::ClipRef animTakeoff;
    engine::ClipRef animFlap;
    // Set on the template: the visible bird and the marker under it while it flies.
    engine::Ref<engine::SceneObject> model;
    engine::Ref<engine::SceneObject> targetIndicator;
    bool isFlying = false;
    float flyTime = 0.0f;

  protected:
    // The grey of the model at the bird's height: black at full height, white from half of it down.
    void UpdateTint();

    float _stamina = kRestedStamina;
    int _attackFlag = 0;
    RHitObjectHandle _hitObjTouch;
    BossAttackLife _attacks;
};

}  // namespace Ruvan
