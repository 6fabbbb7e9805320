#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "npcs/base/RNPC.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Ruvan {

// The war mushrooms (unit types 440 and 441): armed mushrooms that fight with a blade, a bow or
// the bare fist. The held weapon is a real item they lose to the ground (only while standing on
// it) and take up again from their pool; it chooses their clips and tree, and a bow makes them a
// ranged unit. Their backward leap sets the jump flags its task reads.
//
// Still to come with the mushroom's own moves: the dash's push and blow.
class Warshroom : public RNPC {
  public:
    using RNPC::Initialize;
    using RUnit::Landing;

    // The empty hand (item class 0).
    static constexpr std::int32_t kFistItem = 25050;
    static constexpr float kFlashIntensity = 0.2f;
    static constexpr int kElectricDropChance = 20;
    static constexpr int kDeathDropChance = 20;
    static constexpr const char* kRightMount =
        "warshroom/warshroom/hip/spine/chest/upper_arm.r/lower_arm.r/hand.r/weapon.r";
    static constexpr const char* kLeftMount =
        "warshroom/warshroom/hip/spine/chest/upper_arm.l/lower_arm.l/hand.l/weapon.l";

    // The row's weapon (the fist without one), the dash's cooldowns, no leap under way; the held
    // weapon is registered as an item the hero may take.
    void Initialize(const RUnitDataData& data) override;
    // The base's hit, after which an electric hit may knock the weapon loose. Always true.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // No leap under way, the weapon falls by chance; then the base's.
    void Die() override;
    // The tree of what the unit holds; nothing for a dead unit.
    void AddBehaviourTree() override;
    // The held weapon's standard attack.
    void Attack() override;
    // The held weapon in the hand its model is made for.
    void SetWeapon(std::shared_ptr<RWeapon> newWeapon) override;
    // The weapon to the ground, only while on the ground and armed.
    bool DropWeapons() override;
    // Both special attacks are the dash.
    engine::ClipRef PerformSpecialAttack(int attackId) override;

    // The stand, walk and attack clips of what the unit holds; nothing for a dead unit.
    void UpdateBehaviours();
    // The leap clip's events.
    void Jump();
    void Landing();
    bool IsStartJump() const { return _startJump; }
    void ResetJump() { _startJump = false; }
    bool IsStartLanding() const { return _startLanding; }
    void ResetLanding() { _startLanding = false; }

    bool IsUnarmed() const;
    engine::SceneObject* GetWeaponObject() const { return _weaponObj.Get(); }

    // Set on the template.
    engine::ClipRef animDash;
    engine::ClipRef animJumpBack;
    engine::ClipRef animStandNoWeapon;
    engine::ClipRef animStandBlade;
    engine::ClipRef animStandBow;
    engine::ClipRef animWalkNoWeapon;
    engine::ClipRef animWalkBlade;
    engine::ClipRef animWalkBow;
    engine::ClipRef animAttackNoWeapon;
    engine::ClipRef animAttackBlade;
    engine::ClipRef animAttackBow;

  private:
    engine::Ref<engine::SceneObject> _weaponObj;
    bool _startJump = false;
    bool _startLanding = false;
};

}  // namespace Ruvan
