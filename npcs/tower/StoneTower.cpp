// StoneTower: set-up, shot, hits, fall, and the runes' work after a cleared wave.

#include "npcs/tower/StoneTower.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/data/RUnitDataData.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "screens/hud/UIGamingPage.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;

// The effects the tower shows and hides are its template's children.
void Show(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    if (engine::ParticleSystem* p = effect.Get(); p != nullptr) p->GetObject().SetActive(shown);
}

// Only close-range blows and blasts hurt the tower; shots fly past it.
bool HurtsTower(MoveTypeEnum move) {
    return move == MoveTypeEnum::Melee || move == MoveTypeEnum::Binding_Melee ||
           move == MoveTypeEnum::Explosion;
}

// A point raised to at least the height shots fly at.
Vector3 AtShotHeight(Vector3 point) {
    point.y = std::max(point.y, RHitObjectManager::STANDARD_HEIGHT);
    return point;
}

// The pose of the recall's flash: lying on the ground, a little larger than the effect.
constexpr Vector3 kLyingFlat{-90.0f, 0.0f, 0.0f};
constexpr float kRecallEffectScale = 1.2f;
constexpr float kHealEffectScale = 1.5f;
// The stone rises from the broken tower this high.
constexpr Vector3 kStoneOffset{0.0f, 2.0f, 0.0f};

}  // namespace

void StoneTower::Initialize(const RUnitDataData& data) {
    RNPC::Initialize(data);
    Show(EffectRange, false);
    Show(AlertRing, false);
    Show(DangerAlert, false);
    buffRadius = data.Sight;
    colliderRadius = GetCapsuleRadius();
    _isDeathTrapCharged = false;
    _isDeathTrapTriggered = false;
    zoneMod1 = zoneReset = zoneOverclock = zoneExtend = zoneOverload = 0;
    zoneDeathTrap = reactiveArmor = guardianDrone = forcedRecall = 0;
    ResetRuneSigns();
    _checkIndexForReset = 0;
    _checkIndexForDeathTrap = 0;
    _deathTrapTimer = 0.0f;
    // The beams first: they sit on the drones, and a drone back in the pool takes them out of play.
    DestroyAllDroneBeams();
    ReturnDrones();
}

void StoneTower::ReturnDrones() {
    for (const PooledRef<engine::SceneObject>& drone : _drones)
        if (engine::SceneObject* object = drone.Get(); object != nullptr) RSpawnPool::Despawn(object);
    _drones.clear();
}

bool StoneTower::IsInEffectRange(const engine::Vector3& position) const {
    return glm::distance(GetTransform().GetPosition(), position) <= buffRadius;
}

void StoneTower::EnableBuffRange() {
    if (engine::ParticleSystem* range = EffectRange.Get();
        range != nullptr && !range->GetObject().ActiveSelf())
        range->GetObject().SetActive(true);
    ResetRuneSigns();
}

void StoneTower::ChargePower() {
    if (_isDeathTrapCharged) return;
    _isDeathTrapCharged = true;
    _deathTrapTimer = 0.0f;
    Show(AlertRing, true);
}

void StoneTower::ScaleForPasses(RHitObject& hitObject) {
    const std::int32_t passes = RUnitManager::NewGamePlusCount();
    if (passes > 0) hitObject.attackDamage *= static_cast<float>(passes * RUnitManager::NGPHealthMultiplier);
}

void StoneTower::Attack() {
    if (weapon == nullptr || !GetIsAlert()) return;
    const Vector3 start = GetTransform().GetPosition() + Vector3(0.0f, kShotHeight, 0.0f);
    const Vector3 dir = engine::SafeNormalize(AtShotHeight(GetAlertPos()) - start);
    if (RHitObject* shot = weapon->Shoot(this, start, dir); shot != nullptr) ScaleForPasses(*shot);
}

bool StoneTower::BeCollide(RHitObject* hitObject, engine::Collider* /*collider*/) {
    if (hitObject == nullptr) return true;
    RNPC* shooter = RUnitManager::GetNpc(hitObject->ownerUID);
    const Vector3 position = GetTransform().GetPosition();

    // The counter-shot answers every hit of a living enemy, also those that cannot hurt the tower.
    if (reactiveArmor > 0 && shooter != nullptr && !shooter->unitState.isDead) {
        if (const std::shared_ptr<RWeapon> counter = RItemManager::CreateWeapon(kCounterShotWeapon, false)) {
            const Vector3 from(position.x, RHitObjectManager::MELEE_HEIGHT, position.z);
            const Vector3 target = shooter->GetTransform().GetPosition();
            const Vector3 to(target.x, RHitObjectManager::MELEE_HEIGHT, target.z);
            if (RHitObject* shot = counter->Shoot(this, from, engine::SafeNormalize(to - from));
                shot != nullptr)
                shot->attackDamage *= static_cast<float>(reactiveArmor);
        }
    }
    if (!HurtsTower(hitObject->colliderData.moveType)) return true;

    // Later passes soften the blow, for this hit only: the hit object may go on to hit others.
    const float damage = hitObject->attackDamage;
    const std::int32_t passes = RUnitManager::NewGamePlusCount();
    if (passes > 0 && damage > 0.0f)
        hitObject->attackDamage =
            std::max(damage - static_cast<float>(passes * RUnitManager::NGPDamageMultiplier), 1.0f);
    const bool acted = DealDamage(*hitObject);
    hitObject->attackDamage = damage;
    if (acted) MeshFlash();
    unitState.isBeHit = true;

    if (unitState.isDead && shooter != nullptr) RUnitManager::KillerUnitType() = shooter->RUnitType;
    // Not yet drawn by the HUD: the page counts the warnings.
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->FlashStoneWarning();
    engine::AudioManager::PlaySound(kWarningSound);
    return true;
}

void StoneTower::Die() {
    if (!unitState.isDead) {
        StopAsDead();
        const Vector3 position = GetTransform().GetPosition();
        RRenderUtils::SpawnParticle(kBrokenEffect, true, nullptr, true, position, false);
        RSpawnPool::Spawn(kStoneTemplate, nullptr, true, position + kStoneOffset, false);
        MarkDespawn();
    }
    DestroyAllDroneBeams();
}

void StoneTower::Heal(RUnit& unit, float hp) {
    // A corpse still in its list is not brought back to health.
    if (unit.unitState.isDead || !(unit.GetHP() < unit.GetMaxHP())) return;
    unit.SetHP(unit.GetHP() + hp);
    RRenderUtils::SpawnParticle(kHealEffect, true, &unit.GetTransform(), true, Vector3(0.0f), true, true,
                                kLyingFlat, true, Vector3(kHealEffectScale), true);
}

void StoneTower::HealAllUnits(std::int32_t hp) {
    const float amount = static_cast<float>(hp);
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) Heal(*hero, amount);
    // The tower is among the friends and heals too.
    for (const engine::Ref<RUnit>& ref : RUnitManager::FriendList())
        if (RUnit* unit = ref.Get(); unit != nullptr) Heal(*unit, amount);
}

Vector3 StoneTower::GuardPosition() const {
    return MapBoundary::RandomSurroundPosition(GetTransform().GetPosition(), sight - 3.0f, 3.0f);
}

void StoneTower::PlayRecallEffect(const Vector3& at) {
    RRenderUtils::SpawnParticle(kRecallEffect, true, nullptr, true, Vector3(at.x, 0.0f, at.z), false, true,
                                kLyingFlat, false, Vector3(kRecallEffectScale), false);
}

void StoneTower::RecallUnits() {
    const std::int32_t wanted = 2 * forcedRecall;
    std::int32_t count = 0;
    const Vector3 home = GetTransform().GetPosition();
    // A copy: the guards made below join the list.
    const std::vector<engine::Ref<RUnit>> friends = RUnitManager::FriendList();
    for (const engine::Ref<RUnit>& ref : friends) {
        if (count >= wanted) break;
        RUnit* unit = ref.Get();
        // A fallen guard whose body still lies about is no guard: a new one takes its place.
        if (unit == nullptr || unit->RUnitType != kGuardType || unit->unitState.isDead) continue;
        engine::Transform& body = unit->GetTransform();
        if (glm::distance(body.GetPosition(), home) > buffRadius) {
            PlayRecallEffect(body.GetPosition());
            const Vector3 p = GuardPosition();
            PlayRecallEffect(p);
            body.SetPosition(p);
            body.SetForward(engine::kForward);
            unit->SetHP(unit->GetMaxHP());
        }
        ++count;
    }
    for (; count < wanted; ++count) {
        const Vector3 p = GuardPosition();
        engine::SceneObject* go = RUnitManager::CreateNPC(RUnitManager::ClanTypeEnum::Player, kGuardType, p);
        if (go == nullptr) break;  // no row or template: logged by the manager
        if (auto* guard = go->GetComponent<RNPC>(); guard != nullptr) guard->BornPos = p;
        go->GetTransform().SetForward(engine::kForward);
        PlayRecallEffect(p);
    }
}

STONETOWER_COMPONENT(StoneTower, c) {
    c.Base<RNPC>()
        .Field("EffectRange", &StoneTower::EffectRange)
        .Field("AlertRing", &StoneTower::AlertRing)
        .Field("DangerAlert", &StoneTower::DangerAlert);
}

}  // namespace Ruvan
