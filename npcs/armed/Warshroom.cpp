/*
 * Runs an armed mushroom whose clips and tree follow from the class of its one held weapon.
 * `SetWeapon` and `DropWeapons` change the weapon first, then call `UpdateBehaviours` for the
 * clips and `AddBehaviourTree` for the tree, because both read the weapon's class. Separately, the
 * leap clip's events raise two flags that stay up until they are reset.
 */
#include "npcs/armed/Warshroom.h"

#include "engine/anim/ClipOperations.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/armed/ArmedHitRules.h"
#include "npcs/armed/ArmedTree.h"
#include "npcs/armed/HeldItemModel.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using Class = RWeapon::ClassEnum;

}  // namespace

void Warshroom::Initialize(const RUnitDataData& data) {
    HeldItemModel::Destroy(_weaponObj.Get());
    _weaponObj.Reset();
    // Two special attacks, with cooldowns of 5 and 2 seconds. Both lists are sized before the base
    // runs, since it stamps the timers it finds with the current time.
    _specialAttackCD = {5.0f, 2.0f};
    _specialAttackTimer = {0.0f, 0.0f};
    _startJump = false;
    _startLanding = false;

    RNPC::Initialize(data);
    _flashIntensity = kFlashIntensity;
    // The fist bypasses `SetWeapon`, so nothing is mounted. The base has already restored the
    // default clips and chosen the tree for a unit without a weapon, "Warshroom", which serves the
    // fist too.
    if (weapon == nullptr) AssignWeapon(RItemManager::CreateWeapon(kFistItem, false));
    if (weapon != nullptr) RItemManager::allItems()[weapon->ID] = weapon;
}

bool Warshroom::BeCollide(RHitObject* hitObject, engine::Collider* collider) {
    if (hitObject == nullptr) return false;
    // The base handles knockback, damage and alert; its result is not needed, since a null hit has
    // been turned away above.
    RNPC::BeCollide(hitObject, collider);
    if (hitObject->elecDamage > 0.0f && ArmedHitRules::Chance(kElectricDropChance)) DropWeapons();
    return true;
}

void Warshroom::Die() {
    if (unitState.isDead) return;
    _startJump = false;
    _startLanding = false;
    // The unit is not yet marked dead here, so the drop can still change clips and tree before the
    // base's death. A unit that dies in the air keeps its weapon, as `DropWeapons` refuses there.
    if (ArmedHitRules::Chance(kDeathDropChance)) DropWeapons();
    RNPC::Die();
}

void Warshroom::UpdateBehaviours() {
    if (unitState.isDead) return;
    // No weapon counts as an unknown class and so falls through to the unarmed clips.
    const Class held = weapon != nullptr ? weapon->GetClass() : Class::UnknownClass;
    if (held == Class::Blade) {
        animIdle = animStandBlade;
        animWalk = animWalkBlade;
        animAttack = animAttackBlade;
    } else if (held == Class::Bow) {
        animIdle = animStandBow;
        animWalk = animWalkBow;
        animAttack = animAttackBow;
        RUnitManager::SetToRangedUnit(*this);
    } else {
        animIdle = animStandNoWeapon;
        animWalk = animWalkNoWeapon;
        animAttack = animAttackNoWeapon;
    }
    ArmedTree::ReplayWalk(*this);
}

void Warshroom::AddBehaviourTree() {
    if (unitState.isDead) return;
    const bool bow = weapon != nullptr && weapon->GetClass() == Class::Bow;
    ArmedTree::Switch(*this, bow ? "WarshroomBow" : "Warshroom");
}

void Warshroom::Attack() {
    if (weapon != nullptr) weapon->Attack(this);
}

void Warshroom::SetWeapon(std::shared_ptr<RWeapon> newWeapon) {
    if (newWeapon == nullptr) return;
    AssignWeapon(newWeapon);
    HeldItemModel::Destroy(_weaponObj.Get());
    // An item without a template counts as left-handed; `Mount` then returns null and the hand
    // stays empty.
    const char* mount = HeldItemModel::IsRightHanded(*newWeapon) ? kRightMount : kLeftMount;
    _weaponObj = HeldItemModel::Mount(*newWeapon, GetTransform().Find(mount), 1.0f);
    UpdateBehaviours();
    AddBehaviourTree();
}

// Tells the fist by its class, so any weapon of unknown class counts as unarmed and cannot be
// dropped.
bool Warshroom::IsUnarmed() const {
    return weapon == nullptr || weapon->GetClass() == Class::UnknownClass;
}

bool Warshroom::DropWeapons() {
    if (!IsOnGround() || IsUnarmed()) return false;
    // Thrown while `weapon` still holds the item, before the fist replaces it.
    HeldItemModel::Drop(weapon, _weaponObj.Get());
    _weaponObj.Reset();
    AssignWeapon(RItemManager::CreateWeapon(kFistItem, false));
    // Takes back the ranged setting that `UpdateBehaviours` makes for a bow.
    RUnitManager::SetToMeleeUnit(*this);
    UpdateBehaviours();
    AddBehaviourTree();
    return true;
}

// The clip is the same for either id; `_currentAttackId` keeps which of the two was chosen.
engine::ClipRef Warshroom::PerformSpecialAttack(int attackId) {
    _currentAttackId = attackId;
    SetLastAttacktime(engine::Time::GetTime());
    return animDash;
}

void Warshroom::Jump() {
    _startJump = true;
    // Clears a landing left from an earlier leap, which would otherwise seem to end this one at
    // once.
    _startLanding = false;
}

void Warshroom::Landing() {
    _startLanding = true;
}

STONETOWER_COMPONENT(Warshroom, c) {
    c.Base<RNPC>()
        .Field("animDash", &Warshroom::animDash)
        .Field("animJumpBack", &Warshroom::animJumpBack)
        .Field("animStandNoWeapon", &Warshroom::animStandNoWeapon)
        .Field("animStandBlade", &Warshroom::animStandBlade)
        .Field("animStandBow", &Warshroom::animStandBow)
        .Field("animWalkNoWeapon", &Warshroom::animWalkNoWeapon)
        .Field("animWalkBlade", &Warshroom::animWalkBlade)
        .Field("animWalkBow", &Warshroom::animWalkBow)
        .Field("animAttackNoWeapon", &Warshroom::animAttackNoWeapon)
        .Field("animAttackBlade", &Warshroom::animAttackBlade)
        .Field("animAttackBow", &Warshroom::animAttackBow);
}

STONETOWER_CLIP_OPERATIONS(Warshroom) {
    engine::ClipOperations::Register<Warshroom>("Jump", &Warshroom::Jump);
    // The cast picks the overload without arguments, since the header also brings in
    // `RUnit::Landing`.
    engine::ClipOperations::Register<Warshroom>("Landing",
                                                static_cast<void (Warshroom::*)()>(&Warshroom::Landing));
}

}  // namespace Ruvan
