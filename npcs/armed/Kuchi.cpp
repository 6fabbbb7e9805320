/*
 * Runs a foot soldier whose behaviour follows from what it holds. `SetWeapon`, `DropWeapons` and
 * `BreakShield` change the held things and then call `AddBehaviourTree`, which looks at
 * `_shieldObj` first and the weapon's class second. The shield's strength is kept in the unit's
 * ExHP, set when a shield is taken and worn down in `BeCollide`, while the shield's collider is
 * enabled only when it is raised. `DropWeapon`, `DropShield`, `CrashShield` and `TakeFist` leave
 * clips and tree alone, so their caller has to choose them again.
 */
#include "npcs/armed/Kuchi.h"

#include <string>

#include "engine/anim/ClipOperations.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RUnitDataData.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/armed/ArmedHitRules.h"
#include "npcs/armed/ArmedTree.h"
#include "npcs/armed/HeldItemModel.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using Class = RWeapon::ClassEnum;
using Map = RUnitManager::MapPrefabEnum;

// The offset of the map's arms from the fire map's: snow 1, rain 2, any other map a uniform draw.
std::int32_t MapArmsOffset() {
    switch (RUnitManager::CurrentScene()) {
        case Map::FireMap:
            return 0;
        case Map::SnowMap:
            return 1;
        case Map::RainMap:
            return 2;
        default:
            return engine::Random::Range(0, 3);
    }
}

bool IsShieldEntry(std::int32_t id) {
    return id == Kuchi::kShieldItem || id == Kuchi::kRoundShieldItem;
}

}  // namespace

void Kuchi::Initialize(const RUnitDataData& data) {
    _shield = nullptr;
    // A pooled body keeps nothing it held in its last life.
    HeldItemModel::Destroy(_shieldObj.Get());
    _shieldObj.Reset();
    HeldItemModel::Destroy(_weaponObj.Get());
    _weaponObj.Reset();
    // Filled before the base runs, because `RNPC::Initialize` stamps each timer it finds with the
    // current time. The two lists need one entry per special attack.
    _specialAttackCD = {kJumpAttackCD};
    _specialAttackTimer = {0.0f};

    RNPC::Initialize(data);
    // An unarmed row still holds the tribe's fist.
    if (weapon == nullptr) TakeFist();

    // Found and switched off before the shield entry is read: `SetWeapon` switches it on for a
    // shield, and the reverse order would leave a new shield lowered.
    _shieldCol = GetObject().GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);

    // The base has used only the first entry. A second one that is not a shield id is ignored; a
    // shield also replaces the ExHP the base took from the row with its own durability.
    if (data.RWeaponType.size() >= 2 && IsShieldEntry(data.RWeaponType[1]))
        SetWeapon(RItemManager::CreateWeapon(data.RWeaponType[1], true));

    // On the snow map type 205 gets 20300 + 1 = 20301 and type 206 gets 20202 + 1 = 20203. These
    // arms replace the row's weapon, while a shield taken above stays.
    if (RUnitType == kRedBowType || RUnitType == kRedSwordType) {
        const std::int32_t first = RUnitType == kRedBowType ? kRedBowFire : kRedSwordFire;
        SetWeapon(RItemManager::CreateWeapon(first + MapArmsOffset(), true));
    }

    // Done last, so that the weapon entered is the one held after the map's arms have replaced the
    // row's.
    if (weapon != nullptr) RItemManager::allItems()[weapon->ID] = weapon;
}

bool Kuchi::BeCollide(RHitObject* hitObject, engine::Collider* collider) {
    if (hitObject == nullptr) return false;
    engine::BoxCollider* shieldCol = _shieldCol.Get();
    // Tested before any state changes, so a blocked swing brings no knockback, damage or alert.
    if (ArmedHitRules::IsFrontalBlock(*this, shieldCol, *hitObject, collider)) return false;

    unitState.isBeHit = true;
    Knockback(*hitObject);
    // A hit on the shield costs strength instead of health, though the knockback above still
    // applies. With strength 30, a hit of 15 leaves 15 and a second leaves 0, which already counts
    // as broken; a shield breaker skips the sum.
    if (ArmedHitRules::IsShieldHit(shieldCol, *hitObject, collider)) {
        bool broken = hitObject->hitObjectType == ArmedHitRules::kShieldBreakerType;
        if (!broken) {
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

// Either way out clears `_shieldObj`, so `AddBehaviourTree` passes its shield branch and chooses
// by the weapon.
void Kuchi::BreakShield() {
    if (ArmedHitRules::Chance(ArmedHitRules::kShieldDropChance))
        DropShield();
    else
        CrashShield();
    AddBehaviourTree();
    ArmedTree::ReplayWalk(*this);
}

void Kuchi::Die() {
    if (unitState.isDead) return;
    // The reference is cleared at once so that `DropWeapons` below cannot throw the same shield
    // again. A shield without strength left is skipped here and falls only if that later roll
    // succeeds.
    if (GetExHP() > 0.0f && _shieldObj.Get() != nullptr) {
        HeldItemModel::Drop(_shield, _shieldObj.Get());
        _shieldObj.Reset();
    }
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);
    const GameEventManager* events = GameEventManager::Instance();
    // Without an event manager the tutorial counts as not done, which gives the higher chance of
    // 50 instead of 20.
    const bool tutorialDone = events != nullptr && events->IsDone(GameEventManager::TutorialMeleeAttack);
    if (ArmedHitRules::Chance(tutorialDone ? kDeathDropChance : kDeathDropChanceTutorial)) DropWeapons();
    RNPC::Die();
}

// Overwrites the clip fields inherited from `RNPC`; `InitAnim` puts the default clips back when
// the body is initialized again.
void Kuchi::SetClips(const engine::ClipRef& idle, const engine::ClipRef& walk,
                     const engine::ClipRef& attack) {
    animIdle = idle;
    animWalk = walk;
    animAttack = attack;
}

void Kuchi::AddBehaviourTree() {
    const bool red = IsRed();
    // A shield outranks the weapon: a unit with both takes the shield's clips and tree, and a bow
    // does not make it ranged here.
    if (_shieldObj.Get() != nullptr) {
        SetClips(animIdleShield, animWalkShield, animAttackShield);
        ArmedTree::Switch(*this, red ? "RedShieldKuchi" : "ShieldKuchi");
        return;
    }
    if (weapon == nullptr) {
        SetClips(animIdleSaber, animWalkSaber, animAttackSaber);
        ArmedTree::Switch(*this, "Kuchi");
        return;
    }
    switch (weapon->GetClass()) {
        case Class::Bow:
            SetClips(animIdleArrow, animWalkArrow, animAttackArrow);
            RUnitManager::SetToRangedUnit(*this);
            // The limit of 202 matches `IsRed`, which starts at 203: type 201 gets "BowKuchi",
            // type 205 "RedBowKuchi".
            ArmedTree::Switch(*this, RUnitType <= 202 ? "BowKuchi" : "RedBowKuchi");
            break;
        case Class::Blade:
            SetClips(animIdleSaber, animWalkSaber, animAttackSaber);
            ArmedTree::Switch(*this, red ? "RedKuchi" : "Kuchi");
            break;
        default:
            SetClips(animIdleSaber, animWalkSaber, animAttackSaber);
            ArmedTree::Switch(*this, "Kuchi");
            break;
    }
}

void Kuchi::Attack() {
    if (weapon == nullptr) return;
    // Set by `PerformSpecialAttack` and used up by one blow. It is tested before the double shot,
    // so a red bow's special attack is a single standard attack.
    if (_isSpecialAttack) {
        _isSpecialAttack = false;
        weapon->Attack(this);
        return;
    }
    if (IsRed() && weapon->GetClass() == Class::Bow) {
        const engine::Transform& transform = GetTransform();
        const Vector3 forward = transform.GetForward();
        const Vector3 right = transform.GetRight();
        // Both arrows start one unit ahead at melee height. A sideways part of 0.05 against a
        // forward part of 1 turns each by about 2.9 degrees, so they part by nearly 6.
        const Vector3 from =
            transform.GetPosition() + forward + Vector3(0.0f, RHitObjectManager::MELEE_HEIGHT, 0.0f);
        weapon->Shoot(this, from, engine::SafeNormalize(forward + right * kDoubleShotSpread));
        weapon->Shoot(this, from, engine::SafeNormalize(forward - right * kDoubleShotSpread));
        return;
    }
    weapon->Attack(this);
}

// Looks the row up by unit type on each call. Null, for a type without a row, passes on to
// `HeldItemModel::Mount`, which then makes no model.
engine::Transform* Kuchi::Mount(const char* hand) const {
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(RUnitType);
    if (row == nullptr) return nullptr;
    return GetTransform().Find(row->Name + "/" + hand);
}

void Kuchi::SetWeapon(std::shared_ptr<RWeapon> newWeapon) {
    if (newWeapon == nullptr) return;
    if (newWeapon->GetClass() == Class::Shield) {
        HeldItemModel::Destroy(_shieldObj.Get());
        _shield = newWeapon;
        _shieldObj = HeldItemModel::Mount(*newWeapon, Mount("weapon.l"), 1.0f);
        if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(true);
        SetExHP(newWeapon->durability);
    } else {
        AssignWeapon(newWeapon);
        // The old model goes before the reference is overwritten, or it would stay in the hand
        // with nothing pointing to it.
        HeldItemModel::Destroy(_weaponObj.Get());
        const char* hand = HeldItemModel::IsRightHanded(*newWeapon) ? "weapon.r" : "weapon.l";
        _weaponObj = HeldItemModel::Mount(*newWeapon, Mount(hand), 1.0f);
    }
    // Comes after the references are set, since the choice of clips and tree reads them.
    AddBehaviourTree();
    ArmedTree::ReplayWalk(*this);
}

// The fist is a real weapon object, so a null test alone would take it for arms that can be
// dropped.
bool Kuchi::IsUnarmed() const {
    return weapon == nullptr || weapon->data.Name == kFistName;
}

// Uses `AssignWeapon` rather than `SetWeapon`, so no model is mounted and no tree is switched.
void Kuchi::TakeFist() {
    AssignWeapon(RItemManager::CreateWeapon(kFistItem, false));
}

bool Kuchi::DropWeapons() {
    // Both results are stored first: joined directly by `||`, a fallen weapon would keep the
    // shield from being dropped. The tree is then chosen once for what is left.
    const bool weaponDropped = DropWeapon();
    const bool shieldDropped = DropShield();
    AddBehaviourTree();
    return weaponDropped || shieldDropped;
}

bool Kuchi::DropWeapon() {
    if (IsUnarmed()) return false;
    // Thrown before `TakeFist`, which replaces `weapon` with the fist.
    HeldItemModel::Drop(weapon, _weaponObj.Get());
    _weaponObj.Reset();
    TakeFist();
    // Takes back the ranged setting that `AddBehaviourTree` makes for a bow.
    RUnitManager::SetToMeleeUnit(*this);
    return true;
}

bool Kuchi::DropShield() {
    // `_shieldObj` is what tells a held shield from a lost one; `_shield` itself is not cleared
    // here.
    if (_shieldObj.Get() == nullptr || _shield == nullptr) return false;
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);
    HeldItemModel::Drop(_shield, _shieldObj.Get());
    _shieldObj.Reset();
    return true;
}

bool Kuchi::CrashShield() {
    if (_shieldObj.Get() == nullptr || _shield == nullptr) return false;
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);
    // A scale of 0 makes `Shatter` play the effect at its own size.
    HeldItemModel::Shatter(_shieldObj.Get(), 0.0f);
    _shieldObj.Reset();
    return true;
}

// Moves only the collider, so lowering and raising the shield keeps its model and remaining
// strength.
void Kuchi::TakeShield() {
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(true);
}

void Kuchi::RemoveShield() {
    if (engine::BoxCollider* box = _shieldCol.Get(); box != nullptr) box->SetEnabled(false);
}

// Starts the attack only: the flag waits for the clip's blow in `Attack`, and the time is noted as
// that of the last attack. The special attack's own timer is not set here.
engine::ClipRef Kuchi::PerformSpecialAttack(int attackId) {
    _currentAttackId = attackId;
    _isSpecialAttack = true;
    SetLastAttacktime(engine::Time::GetTime());
    return animJumpAttack;
}

void Kuchi::Jump() {
    AddForce(GetTransform().GetForward() * kJumpForce);
}

STONETOWER_COMPONENT(Kuchi, c) {
    c.Base<RNPC>()
        .Field("animIdleSaber", &Kuchi::animIdleSaber)
        .Field("animWalkSaber", &Kuchi::animWalkSaber)
        .Field("animAttackSaber", &Kuchi::animAttackSaber)
        .Field("animJumpAttack", &Kuchi::animJumpAttack)
        .Field("animIdleShield", &Kuchi::animIdleShield)
        .Field("animWalkShield", &Kuchi::animWalkShield)
        .Field("animAttackShield", &Kuchi::animAttackShield)
        .Field("animIdleArrow", &Kuchi::animIdleArrow)
        .Field("animWalkArrow", &Kuchi::animWalkArrow)
        .Field("animAttackArrow", &Kuchi::animAttackArrow);
}

// The strings are the event names the clips use, so renaming one here breaks its link to the clip.
STONETOWER_CLIP_OPERATIONS(Kuchi) {
    engine::ClipOperations::Register<Kuchi>("Jump", &Kuchi::Jump);
    engine::ClipOperations::Register<Kuchi>("TakeShield", &Kuchi::TakeShield);
    engine::ClipOperations::Register<Kuchi>("RemoveShield", &Kuchi::RemoveShield);
}

}  // namespace Ruvan
