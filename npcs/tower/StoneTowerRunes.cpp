// StoneTower: the rune signs and the per-frame work of the runes (cleanse, death trap, drones).

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector3;

// Euler angles in degrees, used as the rotation of the particle that Cleanse spawns.
constexpr Vector3 kLyingFlat{-90.0f, 0.0f, 0.0f};
// The trap's fire shows just above the ground.
constexpr Vector3 kTrapEffectOffset{0.0f, 0.1f, 0.0f};

// Switches the effect's whole object on or off, and does nothing when the reference is empty.
void Show(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    if (engine::ParticleSystem* p = effect.Get(); p != nullptr) p->GetObject().SetActive(shown);
}

}  // namespace

// One row per rune: the sign object's name, its material and a pointer to the member that holds
// its level, so ResetRuneSigns can read any rune's level from one loop. Row order is the order of
// the signs along the arc. The table is static, so the returned reference stays valid.
const std::array<StoneTower::RuneSign, 9>& StoneTower::RuneSigns() {
    static constexpr std::array<RuneSign, 9> kSigns{{
        {"RuneOverload", "symbol_chip_overload", &StoneTower::zoneOverload},
        {"RuneOverclock", "symbol_chip_overclock", &StoneTower::zoneOverclock},
        {"RuneReset", "symbol_chip_reset", &StoneTower::zoneReset},
        {"RuneMod1", "symbol_chip_mod1", &StoneTower::zoneMod1},
        {"RuneExtend", "symbol_chip_extend", &StoneTower::zoneExtend},
        {"RuneDeathTrap", "symbol_chip_deathtrap", &StoneTower::zoneDeathTrap},
        {"RuneReactiveArmor", "symbol_chip_reactivearmor", &StoneTower::reactiveArmor},
        {"RuneGuardianDrone", "symbol_chip_guardiandrone", &StoneTower::guardianDrone},
        {"RuneForcedRecall", "symbol_chip_forcedrecall", &StoneTower::forcedRecall},
    }};
    return kSigns;
}

// Rebuilds the signs from the current levels: the old ones are destroyed, a sign is made for each
// level above 0, and a second pass spreads them out. Calling it again adds no duplicates, but it
// does recharge the death trap.
void StoneTower::ResetRuneSigns() {
    for (const engine::Ref<engine::SceneObject>& sign : _runes)
        if (engine::SceneObject* object = sign.Get(); object != nullptr) engine::Destroy(object);
    _runes.clear();

    engine::Transform& self = GetTransform();
    for (const RuneSign& rune : RuneSigns()) {
        // A rune without a level gets no sign, so _runes may be shorter than the table and its
        // positions don't match the table's rows.
        if (this->*rune.level <= 0) continue;
        engine::SceneObject* sign = engine::Runtime::Current().GetWorld().CreateObject(rune.name);
        auto* quad = sign->AddComponent<engine::MeshRenderer>();
        quad->shape = engine::MeshShape::Quad;
        quad->castShadows = false;
        quad->receiveShadows = false;
        // A material that can't be loaded leaves the sign in place, and it still takes up its
        // share of the arc.
        if (std::shared_ptr<engine::Material> material =
                RAssetManager::LoadMaterial<engine::Material>(rune.material))
            quad->SetSharedMaterials({material});
        sign->GetTransform().SetParent(&self, false);
        sign->GetTransform().SetLocalPosition(kSignPosition);
        _runes.emplace_back(sign);
        // Comparing the member pointer finds the trap's row without relying on its name or its
        // place in the table.
        if (rune.level == &StoneTower::zoneDeathTrap) {
            // A trap already triggered stays so; its count starts again.
            Show(AlertRing, true);
            // FireDeathTrap clears this flag and RUnitUpdate skips an uncharged trap, so this is
            // what readies a spent trap again.
            _isDeathTrapCharged = true;
            _deathTrapTimer = 0.0f;
        }
    }
    if (zoneDeathTrap < 1) Show(AlertRing, false);

    // An arc 16 degrees apart, centred opposite the tower's own forward, each sign lying flat and
    // facing the tower.
    const Vector3 centre = self.GetPosition();
    // Counted after the first pass, because the arc is centred on the signs really made.
    const int n = static_cast<int>(_runes.size());
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = _runes[static_cast<std::size_t>(i)]->GetTransform();
        const float angle =
            static_cast<float>(n - 1) * 0.5f * kSignSpacing - kSignSpacing * static_cast<float>(i) + 180.0f;
        // All signs start at the same local position, so the angle alone separates them. Three
        // signs get 196, 180 and 164 degrees; a single sign gets 180.
        t.RotateAround(centre, engine::kUp, angle);
        // The target is taken at the sign's own height, so LookAt adds no tilt and the quarter
        // turn below lays the sign exactly flat. The turn has to come second, since LookAt sets
        // the rotation anew.
        t.LookAt(Vector3(centre.x, t.GetPosition().y, centre.z));
        t.Rotate(Vector3(90.0f, 0.0f, 0.0f));
    }
}

// The trap needs both a level and a charge, so once fired it costs nothing per frame until
// ResetRuneSigns charges it again.
void StoneTower::RUnitUpdate() {
    RNPC::RUnitUpdate();
    if (zoneReset > 0) UpdateReset();
    if (zoneDeathTrap > 0 && _isDeathTrapCharged) UpdateDeathTrap();
    if (guardianDrone > 0) UpdateDrones();
}

// Both tests come before the effect, so a unit without debuffs or out of range shows no particle.
void StoneTower::Cleanse(RUnit& unit) const {
    if (!unit.HasDebuff() || !IsInEffectRange(unit.GetTransform().GetPosition())) return;
    unit.ClearAllDebuffs();
    RRenderUtils::SpawnParticle(kCleanEffect, true, &unit.GetTransform(), true, Vector3(0.0f), true, true,
                                kLyingFlat);
}

// The hero is checked each frame but just one friend is, in turn, which keeps the cost flat
// however long the list is. With 30 friends, a given one is looked at every 30th frame.
void StoneTower::UpdateReset() {
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) Cleanse(*hero);
    const std::vector<engine::Ref<RUnit>>& friends = RUnitManager::FriendList();
    // The index outlives the frame while the list may shrink, so it is wrapped before use: with 5
    // friends, index 5 becomes 0. An empty list also resets it to 0, and the return below prevents
    // the access.
    if (_checkIndexForReset >= static_cast<std::int32_t>(friends.size())) _checkIndexForReset = 0;
    if (friends.empty()) return;
    if (RUnit* unit = friends[static_cast<std::size_t>(_checkIndexForReset)].Get(); unit != nullptr)
        Cleanse(*unit);
    // An empty reference uses up its turn too, so it can't stall the round.
    ++_checkIndexForReset;
}

// Works in two stages: while untriggered it tests one enemy per frame, as UpdateReset does with
// friends; once triggered it just counts down to FireDeathTrap.
void StoneTower::UpdateDeathTrap() {
    const std::vector<engine::Ref<RUnit>>& enemies = RUnitManager::EnemyList();
    if (_checkIndexForDeathTrap >= static_cast<std::int32_t>(enemies.size())) _checkIndexForDeathTrap = 0;
    if (!enemies.empty() && !_isDeathTrapTriggered) {
        // A dying enemy still in the list counts: the trap fires all the same.
        const RUnit* enemy = enemies[static_cast<std::size_t>(_checkIndexForDeathTrap)].Get();
        if (enemy != nullptr && IsInEffectRange(enemy->GetTransform().GetPosition())) {
            // From here the enemy no longer matters: its leaving or dying doesn't stop the
            // countdown.
            _isDeathTrapTriggered = true;
            _deathTrapTimer = 0.0f;
            if (engine::ParticleSystem* alarm = DangerAlert.Get(); alarm != nullptr) {
                // The alarm's object was switched off by the last firing, so it is activated
                // before it is played. Clear drops particles left from an earlier run.
                alarm->GetObject().SetActive(true);
                alarm->Clear();
                alarm->Play();
            }
        }
    }
    // Moves on even with an empty list or a triggered trap; the wrap at the top brings it back
    // into range.
    ++_checkIndexForDeathTrap;

    if (!_isDeathTrapTriggered) return;
    // The triggering frame falls through to here, so its own time already counts.
    _deathTrapTimer += engine::Time::DeltaTime();
    if (_deathTrapTimer > kDeathTrapDelay) FireDeathTrap();
}

// Spends the charge, hides the warnings and lets off the blast and the burn, both owned by the
// tower. The two weapons are made for this one firing and this method's hold on them ends when it
// returns.
void StoneTower::FireDeathTrap() {
    _isDeathTrapCharged = false;
    _isDeathTrapTriggered = false;
    Show(AlertRing, false);
    Show(DangerAlert, false);
    RRenderUtils::SpawnParticle(kDeathTrapEffect, true, nullptr, true,
                                GetTransform().GetPosition() + kTrapEffectOffset, false);
    if (const std::shared_ptr<RWeapon> blast = RItemManager::CreateWeapon(kDeathTrapBlastWeapon, false)) {
        // Only the blast goes through ScaleForPasses; the burn below keeps the strength its weapon
        // gives it.
        if (RHitObject* h = blast->CreateHitObject(this, Vector3(0.0f)); h != nullptr) ScaleForPasses(*h);
    }
    if (const std::shared_ptr<RWeapon> burn = RItemManager::CreateWeapon(kDeathTrapBurnWeapon, false))
        burn->CreateHitObject(this, Vector3(0.0f));
}

// Tops the drones up to the rune's level, places them evenly on a circle round the tower, then
// lets them fire.
void StoneTower::UpdateDrones() {
    // Lost drones go first, so that the size below counts live ones and the later loops can
    // dereference each entry.
    std::erase_if(_drones,
                  [](const PooledRef<engine::SceneObject>& drone) { return drone.Get() == nullptr; });
    engine::Transform& self = GetTransform();
    while (static_cast<std::int32_t>(_drones.size()) < guardianDrone) {
        engine::SceneObject* drone =
            RSpawnPool::Spawn(kDroneTemplate, &self, true, kDronePosition, true, true, Vector3(0.0f), true);
        // Without this break a failed spawn would loop forever, as the list would not grow.
        if (drone == nullptr) break;  // the lookup logged it
        _drones.emplace_back(drone);
    }
    // Also keeps the division by the size below from dividing by zero.
    if (_drones.empty()) return;

    // Drone 0 leads; each later one keeps 360 / n behind the one before.
    const Vector3 centre = self.GetPosition();
    const float spacing = 360.0f / static_cast<float>(_drones.size());
    engine::Transform* previous = nullptr;
    for (const PooledRef<engine::SceneObject>& drone : _drones) {
        engine::Transform& t = drone->GetTransform();
        if (previous == nullptr) {
            // Just the leader moves with time, scaled by the frame's length so that the speed
            // doesn't depend on the frame rate.
            t.RotateAround(centre, engine::kUp, kDroneTurnSpeed * engine::Time::DeltaTime());
        } else {
            // Starting from the neighbour's new position gives the same radius and height, so the
            // ring closes up within one frame when a drone joins or is lost. Three drones stand
            // 120 degrees apart.
            t.SetPosition(previous->GetPosition());
            t.RotateAround(centre, engine::kUp, spacing);
        }
        previous = &t;
    }
    // Resets the drones' own rotation after the orbit, so that their heading doesn't follow their
    // place on the circle.
    for (const PooledRef<engine::SceneObject>& drone : _drones)
        drone->GetTransform().SetLocalRotation(glm::identity<engine::Quaternion>());
    UpdateDroneBeams();
}

// Keeps the beams alive while an enemy is within buffRadius and ends them when none is. All beams
// share one aim point.
void StoneTower::UpdateDroneBeams() {
    if (!RUnitManager::IsEnemyInRange(*this, buffRadius)) {
        DestroyAllDroneBeams();
        return;
    }
    Vector3 aim = GetAlertPos();
    aim.y = std::max(aim.y, RHitObjectManager::STANDARD_HEIGHT);
    // Beams the hit-object manager ended (a wave's end clears them) are made again.
    std::erase_if(_droneBeams,
                  [](const RHitObjectHandle& beam) { return beam.Get() == nullptr || beam->NeedDespawn(); });
    // New beams are shot only when none is left; otherwise the living ones are just aimed again.
    if (!_droneBeams.empty()) {
        for (const RHitObjectHandle& beam : _droneBeams) {
            if (BeamController* controller = beam->beamController.Get(); controller != nullptr)
                controller->trackPos = aim;
            // Done on each frame with an enemy in range, so a beam's age doesn't build up while it
            // is needed.
            beam->ResetSpawnTime();
        }
        return;
    }
    const std::shared_ptr<RWeapon> beamWeapon = RItemManager::CreateWeapon(kDroneBeamWeapon, false);
    if (beamWeapon == nullptr) return;
    for (const PooledRef<engine::SceneObject>& drone : _drones) {
        engine::Transform& at = drone->GetTransform();
        const Vector3 from = at.GetPosition();
        // The direction runs from each drone's own position, so the beams meet at the aim point.
        RHitObject* beam = beamWeapon->Shoot(this, from, engine::SafeNormalize(aim - from));
        if (beam == nullptr) continue;
        ScaleForPasses(*beam);
        if (engine::Transform* t = beam->GetTransform(); t != nullptr) {
            // Parented to the drone so the beam travels with it; the local position is set
            // afterwards because it is relative to that parent.
            t->SetParent(&at, true);
            t->SetLocalPosition(kBeamPosition);
        }
        _droneBeams.emplace_back(beam);
    }
}

void StoneTower::DestroyAllDroneBeams() {
    // Walks backwards so that erasing an entry doesn't shift those still to be visited. Empty
    // handles are dropped, and hit objects that aren't beams are left in the list.
    for (std::size_t i = _droneBeams.size(); i-- > 0;) {
        RHitObject* beam = _droneBeams[i].Get();
        if (beam != nullptr && beam->colliderData.colliderType != RHitObjectManager::ColliderTypeEnum::Beam)
            continue;
        if (beam != nullptr) beam->MarkDespawn();
        _droneBeams.erase(_droneBeams.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Ruvan
