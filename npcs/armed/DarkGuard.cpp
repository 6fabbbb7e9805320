/*
 * Runs a knight whose weapon and shield can be lost and replaced in the middle of a fight.
 * SetWeapon, the drop methods and a breaking shield change what is held; UpdateBehaviours and
 * AddBehaviourTree then pick clips and tree from it, so they must run after the change. The
 * mounted model, _shieldObj, tells whether a shield is held, the collider whether it is raised,
 * and the extra health how much it can still take. BeCollide reads the last two to decide where a
 * hit goes.
 */
#include "npcs/armed/DarkGuard.h"

#include "engine/anim/ClipOperations.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/armed/ArmedHitRules.h"
#include "npcs/armed/ArmedTree.h"
#include "npcs/armed/HeldItemModel.h"

namespace Ruvan {
namespace {

using Class = RWeapon::ClassEnum;

}  // namespace

// The models and shield of an earlier life are removed before the base set-up, so a unit
// initialised again does not start with leftovers in its hands.
void DarkGuard::Initialize(const RUnitDataData& data) {
    _shield = nullptr;
    HeldItemModel::Destroy(_shieldObj.Get());
    _shieldObj.Reset();
    HeldItemModel::Destroy(_weaponObj.Get());
    _weaponObj.Reset();
    _specialAttackCD = {3.0f, 8.0f, 8.0f};
    _specialAttackTimer = {0.0f, 0.0f, 0.0f};

    RNPC::Initialize(data);
    _flashIntensity = kFlashIntensity;
    // The fist fills in only when the base set-up has left no weapon, so the later code has an
    // item to ask for its class.
    if (weapon == nullptr) AssignWeapon(RItemManager::CreateWeapon(kFistItem, false));

    _shieldCol = GetObject().GetComponent<engine::BoxCollider>();
    LowerShieldCollider();
    // The knight's own draw of its arms comes with its moves; until then the row's weapon stands,
    // registered as the drawn arms will be, so that it is a known item when it falls.
    if (weapon != nullptr) RItemManager::allItems()[weapon->ID] = weapon;
}

// False means the hit was refused. Otherwise the hit goes either to the shield or to the body,
// never to both, and the unit is alerted in both cases.
bool DarkGuard::BeCollide(RHitObject* hitObject, engine::Collider* collider) {
    if (hitObject == nullptr) return false;
    engine::BoxCollider* shieldCol = _shieldCol.Get();
    // Tested before the hit flag and the knockback, so a blocked swing leaves no trace on the
    // unit.
    if (ArmedHitRules::IsFrontalBlock(*this, shieldCol, *hitObject, collider)) return false;

    unitState.isBeHit = true;
    Knockback(*hitObject);
    if (ArmedHitRules::IsShieldHit(shieldCol, *hitObject, collider)) {
        bool broken = hitObject->hitObjectType == ArmedHitRules::kShieldBreakerType;
        if (!broken) {
            // The shield's strength is kept as extra health. With 30 left, hits of 12 bring it to
            // 18, 6 and -6, so the third one breaks it; a breaker-type hit skips this count.
            SetExHP(GetExHP() - hitObject->attackDamage);
            broken = GetExHP() <= 0.0f;
        }
        if (broken) BreakShield();
        engine::AudioManager::PlaySound(ArmedHitRules::kShieldSound);
    } else {
        if (hitObject->elecDamage > 0.0f && ArmedHitRules::Chance(kElectricDropChance)) DropWeapons();
        if (DealDamage(*hitObject)) MeshFlash();
    }
    ArmedHitRules::AlertFrom(*this, *hitObject);
    return true;
}

// Both outcomes clear _shieldObj, so the clips and the tree chosen afterwards are those of a
// knight without a shield.
void DarkGuard::BreakShield() {
    if (ArmedHitRules::Chance(ArmedHitRules::kShieldDropChance))
        DropShield();
    else
        CrashShield();
    UpdateBehaviours();
    AddBehaviourTree();
    ArmedTree::ReplayWalk(*this);
}

void DarkGuard::Die() {
    // A second call stops here, so the arms are not rolled for and dropped again.
    if (unitState.isDead) return;
    if (GetExHP() > 0.0f && _shieldObj.Get() != nullptr) {
        HeldItemModel::Drop(_shield, _shieldObj.Get());
        // With the reference cleared, DropWeapons below finds no shield and cannot drop the same
        // one twice.
        _shieldObj.Reset();
    }
    LowerShieldCollider();
    if (ArmedHitRules::Chance(kDeathDropChance)) DropWeapons();
    RNPC::Die();
}

bool DarkGuard::HoldsTwoHanded() const {
    return weapon != nullptr && weapon->GetClass() == Class::TwoHanded;
}

void DarkGuard::UpdateBehaviours() {
    if (unitState.isDead) return;
    // A two-handed weapon outranks the shield, so the shield clips need both a mounted shield and
    // a weapon that leaves a hand free. AddBehaviourTree tests the same condition to keep the tree
    // in step.
    if (!HoldsTwoHanded() && _shieldObj.Get() != nullptr) {
        animIdle = animStandShield;
        animWalk = animWalkShield;
        animAttack = animSlashShield;
    } else {
        animIdle = animStandSword;
        animWalk = animWalkSword;
        animAttack = animSlash;
    }
    ArmedTree::ReplayWalk(*this);
}

// Three cases: a shield beside a weapon that is not two-handed, a two-handed weapon, and
// everything else, which includes the bare fist.
void DarkGuard::AddBehaviourTree() {
    if (unitState.isDead) return;
    if (!HoldsTwoHanded() && _shieldObj.Get() != nullptr)
        ArmedTree::Switch(*this, "DarkGuardShield");
    else if (HoldsTwoHanded())
        ArmedTree::Switch(*this, "DarkGuardSword");
    else
        ArmedTree::Switch(*this, "DarkGuard");
}

void DarkGuard::Attack() {
    // The arc and the reach by weapon class come with the knight's own swing.
    if (weapon != nullptr) weapon->MeleeAttack(this);
}

// Takes up one item and then refreshes clips and tree for either kind. A null item changes
// nothing.
void DarkGuard::SetWeapon(std::shared_ptr<RWeapon> newWeapon) {
    if (newWeapon == nullptr) return;
    engine::Transform& transform = GetTransform();
    if (newWeapon->GetClass() == Class::Shield) {
        HeldItemModel::Destroy(_shieldObj.Get());
        _shield = newWeapon;
        _shieldObj = HeldItemModel::Mount(*newWeapon, transform.Find(kShieldMount), kShieldScale);
        // The shield is up as soon as it is taken, without waiting for a clip to call TakeShield.
        if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(true);
        // The strength is replaced, not added to, so whatever was left of the previous shield does
        // not carry over.
        SetExHP(newWeapon->durability);
    } else {
        newWeapon->noVisualEffect = true;
        // Assigned before HoldsTwoHanded is asked, because that looks at the current weapon; the
        // scale and the dropping of the shield both depend on the new one.
        AssignWeapon(newWeapon);
        HeldItemModel::Destroy(_weaponObj.Get());
        const float scale = HoldsTwoHanded() ? kTwoHandedScale : kWeaponScale;
        _weaponObj = HeldItemModel::Mount(*newWeapon, transform.Find(kWeaponMount), scale);
        if (HoldsTwoHanded()) DropShield();
    }
    UpdateBehaviours();
    AddBehaviourTree();
}

// The fist counts as unarmed through its class, which keeps DropWeapon from throwing it to the
// ground.
bool DarkGuard::IsUnarmed() const {
    return weapon == nullptr || weapon->GetClass() == Class::UnknownClass;
}

bool DarkGuard::DropWeapons() {
    // Both results are stored before they are joined. Calling the two inside the || would skip the
    // shield whenever the weapon fell.
    const bool weaponDropped = DropWeapon();
    const bool shieldDropped = DropShield();
    UpdateBehaviours();
    AddBehaviourTree();
    return weaponDropped || shieldDropped;
}

bool DarkGuard::DropWeapon() {
    if (IsUnarmed()) return false;
    HeldItemModel::Drop(weapon, _weaponObj.Get());
    _weaponObj.Reset();
    // The fist takes the lost weapon's place, so weapon is not left pointing at the item now on
    // the ground.
    AssignWeapon(RItemManager::CreateWeapon(kFistItem, false));
    return true;
}

// Only the model reference is cleared; _shield keeps the last item, so _shieldObj is the one to
// ask whether a shield is held. The clips and tree are left to the caller.
bool DarkGuard::DropShield() {
    if (_shieldObj.Get() == nullptr || _shield == nullptr) return false;
    LowerShieldCollider();
    HeldItemModel::Drop(_shield, _shieldObj.Get());
    _shieldObj.Reset();
    return true;
}

// Unlike DropShield, this passes on only the model and not the item. It too leaves the clips and
// tree to the caller.
bool DarkGuard::CrashShield() {
    if (_shieldObj.Get() == nullptr || _shield == nullptr) return false;
    LowerShieldCollider();
    HeldItemModel::Shatter(_shieldObj.Get(), kShieldScale);
    _shieldObj.Reset();
    return true;
}

void DarkGuard::TakeShield() {
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(true);
}

void DarkGuard::RemoveShield() {
    LowerShieldCollider();
}

void DarkGuard::LowerShieldCollider() {
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);
}

// Only returns the clip; playing it is up to the caller. The attack time is stamped for every id,
// and an id other than 1 or 2 gets animSlash2.
engine::ClipRef DarkGuard::PerformSpecialAttack(int attackId) {
    _currentAttackId = attackId;
    SetLastAttacktime(engine::Time::GetTime());
    if (attackId == 1) return animSlash3;
    if (attackId == 2) return animDashShield;
    return animSlash2;
}

STONETOWER_COMPONENT(DarkGuard, c) {
    c.Base<RNPC>()
        .Field("animStandSword", &DarkGuard::animStandSword)
        .Field("animStandShield", &DarkGuard::animStandShield)
        .Field("animWalkNoWeapon", &DarkGuard::animWalkNoWeapon)
        .Field("animWalkSword", &DarkGuard::animWalkSword)
        .Field("animWalkShield", &DarkGuard::animWalkShield)
        .Field("animSlash", &DarkGuard::animSlash)
        .Field("animSlashShield", &DarkGuard::animSlashShield)
        .Field("animSlash2", &DarkGuard::animSlash2)
        .Field("animSlash3", &DarkGuard::animSlash3)
        .Field("animDashShield", &DarkGuard::animDashShield);
}

// The clips' events reach these two methods by the registered strings, so renaming a string here
// cuts the event off from its method.
STONETOWER_CLIP_OPERATIONS(DarkGuard) {
    engine::ClipOperations::Register<DarkGuard>("TakeShield", &DarkGuard::TakeShield);
    engine::ClipOperations::Register<DarkGuard>("RemoveShield", &DarkGuard::RemoveShield);
}

}  // namespace Ruvan
