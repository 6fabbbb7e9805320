/*
 * Gives a non-player unit its stats, weapon, behaviour tree, alertness and special attack timers.
 * `Initialize` sets up each life of a pooled body from its data row and calls the virtual
 * `SetWeapon` and `AddBehaviourTree`, so a subclass's versions run before its own `Initialize`
 * continues. Afterwards hits enter through `BeCollide`, which may raise an alert that
 * `RUnitUpdate` counts down, and attack clips call `Attack`. Weapon changes go through
 * `AssignWeapon`, which keeps `_emptyHanded` in step with `weapon`.
 */
#include "npcs/base/RNPC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipOperations.h"
#include "engine/bt/BehaviourTreeAsset.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RUnitDataData.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// The maximum health of a unit of `hp` on its side, by new game plus and the flow level.
float MaxHealth(const RNPC& unit, std::int32_t hp) {
    const std::int32_t ngp = RUnitManager::NewGamePlusCount();
    const float base = static_cast<float>(hp);
    // Units on any other side ignore the flow level and gain health only from new game plus.
    if (unit.clanType != RUnitManager::ClanTypeEnum::Enemy) {
        if (ngp < 1) return base;
        return std::ceil((static_cast<float>(ngp) * RUnitManager::NGPHealthMultiplierForFriend + 1.0f) *
                         base);
    }
    if (ngp >= 1) {
        float h = base;
        // Each level above 16 adds a tenth: at flow 18, 100 health becomes 120 before the new game
        // plus factor.
        if (const std::int32_t flow = RUnitManager::GetFlowLevel(); flow >= 17)
            h = h + h * static_cast<float>(flow - 16) * 0.1f;
        return h * static_cast<float>(ngp * RUnitManager::NGPHealthMultiplier);
    }
    const std::int32_t raw = RUnitManager::GetRawFlowLevel();
    // In a first game only a negative raw level lowers health, and basic units are spared.
    if (raw >= 0 || RUnitManager::IsBasicUnit(unit.unitFlag)) return base;
    // Elites and bosses of a struggling player.
    const float cut = std::min(0.15f + 0.05f * static_cast<float>(std::abs(raw)), 0.5f);
    // The cut is 20% at a raw level of -1 and reaches its cap of one half at -7. At -10 the sum of
    // 0.65 is held to 0.5, so 101 health gives 50.5, rounded up to 51. The result is never below
    // 1.
    return std::max(1.0f, std::ceil((1.0f - cut) * base));
}

}  // namespace

void RNPC::Initialize(const RUnitDataData& data) {
    RUnit::Initialize(data);
    animPlayer = GetObject().GetComponent<engine::AnimationPlayer>();
    _alertTimer = 0.0f;
    InitAnim();
    // Layer 1 is limited to the upper body only when a mask is set on the template.
    if (_upperBody != nullptr) {
        if (engine::AnimationPlayer* player = animPlayer.Get(); player != nullptr) {
            if (engine::AnimationLayer* layer = player->Layer(1); layer != nullptr)
                layer->SetMask(_upperBody);
        }
    }

    const float maxHP = MaxHealth(*this, data.HP);
    SetMaxHP(maxHP);
    SetHP(maxHP);
    SetExHP(static_cast<float>(data.ExHP));
    SetSpeed(data.Speed);
    SetRunSpeed(data.RunSpeed);
    sight = data.Sight;

    // The table holds eight numbers in every row.
    const auto coin = [&data](std::size_t i) { return i < data.Coins.size() ? data.Coins[i] : 0; };
    _coinsMin = coin(0);
    _coinsMax = coin(1);
    _heartRate = coin(2);
    _heartMin = coin(3);
    _heartMax = coin(4);
    _crystalRate = coin(5);
    _crystalMin = coin(6);
    _crystalMax = coin(7);

    SetDamage(data.Damage);
    SetAttackRate(data.AttackRate);
    SetWeight(data.Weight);
    SetWeightMultiplier(1.0f);
    fireResist = data.FireResistance;
    iceResist = data.IceResistance;
    elecResist = data.ElectricResistance;

    _TempBHTree = GetObject().GetComponent<engine::BehaviourTreeOwner>();
    // A pooled object's tree keeps its task instances: what they kept belongs to the last life.
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->ResetTasks();

    // Clears the last life's weapon, so that a subclass can find null afterwards and hand out a
    // fist. A first entry of 0 means no weapon.
    AssignWeapon(nullptr);
    if (!data.RWeaponType.empty() && data.RWeaponType[0] != 0)
        SetWeapon(RItemManager::CreateWeapon(data.RWeaponType[0], false));

    surprised = false;
    _alertTimer = 0.0f;
    GetObject().GetTransform().SetForward(-engine::kForward);
    avoidTimer = 0.0f;
    _targetUnit.Reset();
    _isSpecialAttack = false;
    // No special attack is ready until its cooldown has passed after the unit appeared.
    const float now = engine::Time::GetTime();
    // Stamps only the entries a subclass made before calling this method; with an empty list
    // nothing happens.
    for (float& timer : _specialAttackTimer)
        timer = now;

    GetObject().SetLayer(RHitObjectManager::UnitLayerIndex());
    if (auto* collider = GetObject().GetComponent<engine::Collider>(); collider != nullptr) {
        collider->SetEnabled(true);
        // If the material cannot be loaded, the collider keeps the one it has.
        if (const auto material = RAssetManager::Load<engine::PhysicMaterial>(
                kLivingMaterial, RAssetManager::AssetTypeEnum::Configs))
            collider->SetMaterial(*material);
    }

    // Runs even if `SetWeapon` has switched the tree already, since a unit without a weapon needs
    // one too.
    AddBehaviourTree();
}

float RNPC::GetAttackRate() {
    return _attackRate;
}

void RNPC::RUnitUpdate() {
    RUnit::RUnitUpdate();
    const float dt = engine::Time::DeltaTime();
    if (_alertTimer > 0.0f) {
        // Inside the test for a running timer, so `surprised` is cleared once, in the frame the
        // alert runs out, and can be set later without being wiped every frame.
        _alertTimer -= dt;
        if (_alertTimer <= 0.0f) surprised = false;
    }
    if (avoidTimer > 0.0f) avoidTimer -= dt;
}

bool RNPC::BeCollide(RHitObject* hitObject, engine::Collider* /*collider*/) {
    if (hitObject == nullptr) return false;
    unitState.isBeHit = true;
    Knockback(*hitObject);
    if (DealDamage(*hitObject)) MeshFlash();
    // A unit already alert keeps its present alert point and time, and a phantom's hit hurts
    // without giving away a direction.
    if (GetIsAlert() || hitObject->isOwnerPhantom) return true;

    const Vector3 position = GetTransform().GetPosition();
    Vector3 toSource;
    // A bomb's direction is taken from where it stands, flattened to the ground; other hits are
    // traced back against their flight.
    if (hitObject->IsBomb()) {
        toSource = hitObject->GetPosition() - position;
        toSource.y = 0.0f;
        toSource = engine::SafeNormalize(toSource);
    } else {
        toSource = -engine::SafeNormalize(hitObject->dir);
    }
    // The point lies a full sight range away towards the source. With the unit at the origin,
    // sight 10 and a hit flying along +x, it is 10 units out along -x.
    SetAlert(position + toSource * sight);
    return true;
}

void RNPC::AddBehaviourTree() {
    engine::BehaviourTreeOwner* tree = Tree();
    if (tree == nullptr) return;
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(RUnitType);
    if (row == nullptr) return;
    // The same unit type has a second tree, under a prefixed name, for when it is not on the enemy
    // side.
    const std::string name =
        clanType == RUnitManager::ClanTypeEnum::Enemy ? row->Name : kPlayerTreePrefix + row->Name;
    const auto asset =
        RAssetManager::Load<engine::BehaviourTreeAsset>(name, RAssetManager::AssetTypeEnum::Configs);
    if (asset == nullptr) {
        engine::Log::Warning(engine::Format("\"{0}\" (unit {1}) has no behaviour tree \"{2}\"",
                                            GetObject().GetName(), RUnitType, name));
        // Stops whatever ran before, so a missing asset does not leave the unit acting on an
        // earlier tree.
        tree->StopTree();
        return;
    }
    tree->SwitchTree(asset);
}

void RNPC::Attack() {
    if (weapon != nullptr) weapon->Attack(this);
}

// The base shows no model and switches no tree; subclasses with visible arms do both in their
// override.
void RNPC::SetWeapon(std::shared_ptr<RWeapon> newWeapon) {
    AssignWeapon(std::move(newWeapon));
}

void RNPC::AssignWeapon(std::shared_ptr<RWeapon> held) {
    weapon = std::move(held);
    // Reads `weapon`, because `held` is empty after the move. Writing `weapon` directly elsewhere
    // would leave this flag describing the old one. A null weapon does not count as empty-handed
    // here.
    _emptyHanded =
        weapon != nullptr &&
        (weapon->data.RItemType == static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon) ||
         weapon->data.ItemClass == 0);
}

bool RNPC::DropWeapons() {
    return false;
}

// Units without a special attack answer with their ordinary attack clip and change no state.
engine::ClipRef RNPC::PerformSpecialAttack(int /*attackId*/) {
    return animAttack;
}

// Raises both ends, so a range of 2 to 5 becomes 3 to 6. The next `Initialize` reads the row again
// and undoes it.
void RNPC::IncreaseCoinsDrop() {
    ++_coinsMin;
    ++_coinsMax;
}

// An id without an entry gives 0, so units with no special attacks can be asked too.
float RNPC::GetSpecialAttackCD(int attackId) const {
    if (attackId < 0 || attackId >= static_cast<int>(_specialAttackCD.size())) return 0.0f;
    return _specialAttackCD[static_cast<std::size_t>(attackId)];
}

float RNPC::GetSpecialAttackTimer(int attackId) const {
    if (attackId < 0 || attackId >= static_cast<int>(_specialAttackTimer.size())) return 0.0f;
    return _specialAttackTimer[static_cast<std::size_t>(attackId)];
}

void RNPC::SetSpecialAttackTimer(int attackId, float time) {
    // An unknown id is ignored; the list does not grow.
    if (attackId < 0 || attackId >= static_cast<int>(_specialAttackTimer.size())) return;
    _specialAttackTimer[static_cast<std::size_t>(attackId)] = time;
}

void RNPC::InitAnim() {
    DefaultAnim.resize(kDefaultAnimCount);
    engine::ClipRef* fields[kDefaultAnimCount] = {&animIdle, &animWalk, &animAttack, &animDie, &animHurt};
    // An empty first slot means the defaults are not recorded yet, so they are copied from the
    // clip fields. Later lives take the other branch and undo the clips a held weapon put there.
    // Empty clips are skipped in both directions, so they never overwrite a set one.
    if (DefaultAnim[0] == nullptr) {
        for (int i = 0; i < kDefaultAnimCount; ++i) {
            if (*fields[i] != nullptr) DefaultAnim[static_cast<std::size_t>(i)] = *fields[i];
        }
    } else {
        for (int i = 0; i < kDefaultAnimCount; ++i) {
            if (DefaultAnim[static_cast<std::size_t>(i)] != nullptr)
                *fields[i] = DefaultAnim[static_cast<std::size_t>(i)];
        }
    }
}

// Calling it again moves the point and restarts the full time.
void RNPC::SetAlert(const engine::Vector3& alertPos) {
    _alertPos = alertPos;
    _alertTimer = kAlertTime;
}

void RNPC::StartBehaviour() {
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->StartTree();
}

STONETOWER_COMPONENT(RNPC, c) {
    c.Base<RUnit>()
        .Field("_upperBody", &RNPC::_upperBody)
        .Field("animIdle", &RNPC::animIdle)
        .Field("animWalk", &RNPC::animWalk)
        .Field("animAttack", &RNPC::animAttack)
        .Field("animDie", &RNPC::animDie)
        .Field("animHurt", &RNPC::animHurt)
        .Field("animSurprise", &RNPC::animSurprise)
        .Field("DefaultAnim", &RNPC::DefaultAnim);
}

// The attack clips' events make the attack at the right frame.
STONETOWER_CLIP_OPERATIONS(RNPC) {
    // `Attack` is virtual, so a call through this pointer reaches a subclass's own version.
    engine::ClipOperations::Register<RNPC>("Attack", &RNPC::Attack);
}

}  // namespace Ruvan
