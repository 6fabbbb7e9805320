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

// The Kuchi tribe's foot soldiers (unit types 200 to 206, red from 203 on): they hold a real
// weapon, maybe a shield, that they lose to the ground and take up again from their tribe's pool;
// what they hold chooses their clips and tree. A raised shield turns frontal swings away and wears
// down under other hits. A red Kuchi with a bow fires two arrows at once; every Kuchi has a jump
// attack.
class Kuchi : public RNPC {
  public:
    using RNPC::Initialize;

    // The empty hand: its row's name is how an unarmed Kuchi is told.
    static constexpr std::int32_t kFistItem = 25000;
    static constexpr const char* kFistName = "KuchiFist";
    // The only ids that count as a shield in a row's second weapon entry.
    static constexpr std::int32_t kShieldItem = 25004;
    static constexpr std::int32_t kRoundShieldItem = 20401;
    static constexpr std::int32_t kFirstRedType = 203;
    static constexpr std::int32_t kRedBowType = 205;
    static constexpr std::int32_t kRedSwordType = 206;
    // The map-chosen arms of 205 and 206: fire, snow, rain in this order from these ids.
    static constexpr std::int32_t kRedBowFire = 20300;
    static constexpr std::int32_t kRedSwordFire = 20202;
    static constexpr float kJumpAttackCD = 5.0f;
    static constexpr float kJumpForce = 20.0f;
    // The sideways spread of the red bow's two arrows.
    static constexpr float kDoubleShotSpread = 0.05f;
    static constexpr int kElectricDropChance = 50;
    // The death drop chance once the melee tutorial is done, and before.
    static constexpr int kDeathDropChance = 20;
    static constexpr int kDeathDropChanceTutorial = 50;

    // The row's weapon, its shield when the second entry names one, the map's arms for 205 and
    // 206, the jump attack's cooldown; the held weapon is registered as an item the hero may take.
    void Initialize(const RUnitDataData& data) override;
    // A frontal swing against the raised shield is refused (false); a hit on the shield wears it
    // (a shield breaker breaks it); any other hit hurts, an electric one may knock the arms loose.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // A shield with strength left falls to the ground; the arms fall by chance; then the base's.
    void Die() override;
    // The clips and tree of what the unit holds.
    void AddBehaviourTree() override;
    // The attack clip's blow: a red bow's double shot, else the weapon's standard attack.
    void Attack() override;
    // A shield goes to the left hand and raises the shield's strength; anything else becomes the
    // held weapon in the hand its model is made for.
    void SetWeapon(std::shared_ptr<RWeapon> newWeapon) override;
    // Weapon and shield to the ground; true when either fell.
    bool DropWeapons() override;
    // The jump attack.
    engine::ClipRef PerformSpecialAttack(int attackId) override;

    bool DropWeapon();
    bool DropShield();
    bool CrashShield();
    // The clips' events raise and lower the shield.
    void TakeShield();
    void RemoveShield();
    // The jump attack's push forward.
    void Jump();

    bool IsUnarmed() const;
    bool IsRed() const { return RUnitType >= kFirstRedType; }
    engine::SceneObject* GetWeaponObject() const { return _weaponObj.Get(); }
    engine::SceneObject* GetShieldObject() const { return _shieldObj.Get(); }
    engine::BoxCollider* GetShieldCollider() const { return _shieldCol.Get(); }
    const std::shared_ptr<RWeapon>& GetShield() const { return _shield; }

    // Set on the template.
    engine::ClipRef animIdleSaber;
    engine::ClipRef animWalkSaber;
    engine::ClipRef animAttackSaber;
    engine::ClipRef animJumpAttack;
    engine::ClipRef animIdleShield;
    engine::ClipRef animWalkShield;
    engine::ClipRef animAttackShield;
    engine::ClipRef animIdleArrow;
    engine::ClipRef animWalkArrow;
    engine::ClipRef animAttackArrow;

  private:
    // The mounts on the unit's own model: the row's name, then the hand.
    engine::Transform* Mount(const char* hand) const;
    void SetClips(const engine::ClipRef& idle, const engine::ClipRef& walk, const engine::ClipRef& attack);
    // The shield lost in a hit: to the ground or shattered, then clips and tree again.
    void BreakShield();
    void TakeFist();

    engine::Ref<engine::SceneObject> _weaponObj;
    engine::Ref<engine::SceneObject> _shieldObj;
    engine::Ref<engine::BoxCollider> _shieldCol;
    std::shared_ptr<RWeapon> _shield;
};

}  // namespace Ruvan
