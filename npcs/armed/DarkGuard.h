#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "npcs/base/RNPC.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace Ruvan {

// The dark guards (unit types 520 and 521): knights whose held weapon and shield are real items
// they lose to the ground and take up again from their pool; what they hold chooses their clips
// and tree. A raised shield turns frontal swings away and wears down under other hits; a
// two-handed weapon leaves no hand for a shield.
//
// Still to come with the knight's own moves: the arms drawn at set-up, the coloured arc of its
// swing, the sword smash, the blade wind and the dash. Until then it holds its row's weapon and
// swings it plainly.
class DarkGuard : public RNPC {
  public:
    using RNPC::Initialize;

    // The empty hand (item class 0).
    static constexpr std::int32_t kFistItem = 25110;
    static constexpr float kShieldScale = 2.0f;
    static constexpr float kWeaponScale = 2.0f;
    static constexpr float kTwoHandedScale = 1.6f;
    static constexpr float kFlashIntensity = 0.2f;
    static constexpr int kElectricDropChance = 20;
    static constexpr int kDeathDropChance = 20;
    static constexpr const char* kShieldMount = "dark_guard/weapon.l";
    static constexpr const char* kWeaponMount = "dark_guard/weapon.r";

    // The row's weapon (the fist without one), the three special attacks' cooldowns, the shield's
    // collider lowered.
    void Initialize(const RUnitDataData& data) override;
    // A frontal swing against the raised shield is refused (false); a hit on the shield wears it
    // (a shield breaker breaks it); any other hit hurts, an electric one may knock the arms loose.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // A shield with strength left falls to the ground; the arms fall by chance; then the base's.
    void Die() override;
    // The tree of what the unit holds; nothing for a dead unit.
    void AddBehaviourTree() override;
    // A swing of the held weapon.
    void Attack() override;
    // A shield goes to the left hand and raises the shield's strength; anything else becomes the
    // held weapon (shown without its own effects), and a two-handed one drops the shield.
    void SetWeapon(std::shared_ptr<RWeapon> newWeapon) override;
    // Weapon and shield to the ground; true when either fell.
    bool DropWeapons() override;
    // The clip of special attack 0, 1 or 2.
    engine::ClipRef PerformSpecialAttack(int attackId) override;

    bool DropWeapon();
    bool DropShield();
    bool CrashShield();
    // The clips' events raise and lower the shield.
    void TakeShield();
    void RemoveShield();
    // The stand, walk and slash clips of what the unit holds; nothing for a dead unit.
    void UpdateBehaviours();

    bool IsUnarmed() const;
    engine::SceneObject* GetWeaponObject() const { return _weaponObj.Get(); }
    engine::SceneObject* GetShieldObject() const { return _shieldObj.Get(); }
    engine::BoxCollider* GetShieldCollider() const { return _shieldCol.Get(); }
    const std::shared_ptr<RWeapon>& GetShield() const { return _shield; }

    // Set on the template.
    engine::ClipRef animStandSword;
    engine::ClipRef animStandShield;
    engine::ClipRef animWalkNoWeapon;
    engine::ClipRef animWalkSword;
    engine::ClipRef animWalkShield;
    engine::ClipRef animSlash;
    engine::ClipRef animSlashShield;
    engine::ClipRef animSlash2;
    engine::ClipRef animSlash3;
    engine::ClipRef animDashShield;

  private:
    bool HoldsTwoHanded() const;
    void BreakShield();
    void LowerShieldCollider();

    engine::Ref<engine::SceneObject> _weaponObj;
    engine::Ref<engine::SceneObject> _shieldObj;
    engine::Ref<engine::BoxCollider> _shieldCol;
    std::shared_ptr<RWeapon> _shield;
};

}  // namespace Ruvan
