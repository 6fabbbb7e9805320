#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/pool/PooledRef.h"
#include "hero/hitobjects/RHitObjectHandle.h"
#include "npcs/base/RNPC.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace Ruvan {

// The friendly tower every battle level defends: an RNPC of the player clan, unit type 10011, at
// (0, 0, 5); the run is lost when it falls. It shoots at alerted enemies, is hurt only by
// close-range hits and blasts, and carries nine rune levels that the hero's rune items raise.
// The runes give it its own work (cleansing and healing, a death trap, orbiting guardian drones
// with beams, a counter-shot, recalled guards) and change the shots made in its effect range,
// which the weapons and the hero read.
//
// The class is one unit over two files: StoneTower.cpp (set-up, shot, hits, fall, the runes'
// work after a wave) and StoneTowerRunes.cpp (signs, the per-frame step: cleanse, trap, drones).
class StoneTower : public RNPC {
  public:
    using RNPC::Initialize;

    // A rune: its sign's object name and material, and its level.
    struct RuneSign {
        const char* name;
        const char* material;
        std::int32_t StoneTower::*level;
    };

    // Fixed ids: the counter-shot, the drone beam, the death trap's blast and burn, the guard.
    static constexpr std::int32_t kCounterShotWeapon = 20901;
    static constexpr std::int32_t kDroneBeamWeapon = 20902;
    static constexpr std::int32_t kDeathTrapBlastWeapon = 23014;
    static constexpr std::int32_t kDeathTrapBurnWeapon = 23015;
    static constexpr std::int32_t kGuardType = 120;
    // Content it asks for by name.
    static constexpr const char* kDroneTemplate = "GuardianDrone";
    static constexpr const char* kStoneTemplate = "TheStone";
    static constexpr const char* kCleanEffect = "CleanOnce";
    static constexpr const char* kHealEffect = "HealOnce";
    static constexpr const char* kDeathTrapEffect = "DeathTrapFire";
    static constexpr const char* kBrokenEffect = "StoneTowerBroken2";
    static constexpr const char* kRecallEffect = "CreateLightBlue";
    static constexpr const char* kWarningSound = "stone_warning";
    // Seconds from the trap's trigger to its blast.
    static constexpr float kDeathTrapDelay = 3.5f;
    // Degrees a second the drones turn about the tower.
    static constexpr float kDroneTurnSpeed = 260.0f;
    // Where a drone joins the tower, where its beam sits on it, where the signs start.
    static constexpr engine::Vector3 kDronePosition{0.0f, 2.0f, -1.2f};
    static constexpr engine::Vector3 kBeamPosition{0.0f, 0.1f, 0.0f};
    static constexpr engine::Vector3 kSignPosition{0.0f, 0.1f, 3.5f};
    // Degrees between two neighbouring signs.
    static constexpr float kSignSpacing = 16.0f;
    // The shot leaves from this high above the tower's foot.
    static constexpr float kShotHeight = 1.8f;

    // The nine runes in the order their signs are laid out.
    static const std::array<RuneSign, 9>& RuneSigns();

    // --- the overrides, in their order -------------------------------------------------------------

    // The non-player set-up, then: the three effects hidden, the range and radius, the trap
    // neither charged nor triggered, every level 0, no signs, no drones, no beams.
    void Initialize(const RUnitDataData& data) override;
    // The non-player step, then the Reset rune's cleanse (the hero, and one friend a frame), the
    // death trap's scan (one enemy a frame) and countdown, and the drones' orbit and beams.
    void RUnitUpdate() override;
    // Every hit is taken (true): the Reactive Armor counter-shot at a living enemy shooter first;
    // then only swings, bound swings and blasts hurt it (less on later passes), flash it and warn.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: dead, its tree and collider off, broken into its stone, flagged for despawn; every
    // time the drones' beams go.
    void Die() override;
    // The shot at the alert point through its weapon, only while armed and alerted.
    void Attack() override;

    // --- the rest -------------------------------------------------------------------------------------

    // Within buffRadius of the tower, in three dimensions.
    bool IsInEffectRange(const engine::Vector3& position) const;
    // A rune was raised: the range shows and the signs are laid out again.
    void EnableBuffRange();
    // The signs again from the levels, and the trap charged again when it has its rune.
    void ResetRuneSigns();
    // Every drone beam flagged for despawn and let go.
    void DestroyAllDroneBeams();
    // Charges the trap unless it is charged.
    void ChargePower();
    // The hero and every friend below their maximum heal by `hp`.
    void HealAllUnits(std::int32_t hp);
    // Brings 2 x forcedRecall guards next to the tower: far ones are moved back and healed, the
    // missing ones made.
    void RecallUnits();

    // A shot of the tower's side made stronger on later passes (its own shot, the beams, the
    // trap's blast): this hit object's damage times the pass count times 3.
    static void ScaleForPasses(RHitObject& hitObject);

    // Set on the template: the ring of the effect range, the trap's charged ring and its alarm.
    engine::Ref<engine::ParticleSystem> EffectRange;
    engine::Ref<engine::ParticleSystem> AlertRing;
    engine::Ref<engine::ParticleSystem> DangerAlert;
    // The effect range: the row's Sight.
    float buffRadius = 0.0f;
    // The radius of the tower's capsule (0 without one), which distances to the tower leave out.
    float colliderRadius = 0.0f;

    // The rune levels, raised by the hero's rune items.
    std::int32_t zoneMod1 = 0;
    std::int32_t zoneReset = 0;
    std::int32_t zoneOverclock = 0;
    std::int32_t zoneExtend = 0;
    std::int32_t zoneOverload = 0;
    std::int32_t zoneDeathTrap = 0;
    std::int32_t reactiveArmor = 0;
    std::int32_t guardianDrone = 0;
    std::int32_t forcedRecall = 0;

    // Read-outs for screens and tests.
    const std::vector<engine::Ref<engine::SceneObject>>& Runes() const { return _runes; }
    const std::vector<PooledRef<engine::SceneObject>>& Drones() const { return _drones; }
    const std::vector<RHitObjectHandle>& DroneBeams() const { return _droneBeams; }
    bool IsDeathTrapCharged() const { return _isDeathTrapCharged; }
    bool IsDeathTrapTriggered() const { return _isDeathTrapTriggered; }
    float DeathTrapTimer() const { return _deathTrapTimer; }

  private:
    // One friend a frame, and the hero every frame: debuffed inside the range, cleansed.
    void UpdateReset();
    // One enemy a frame triggers the charged trap; 3.5 s later it fires.
    void UpdateDeathTrap();
    void FireDeathTrap();
    // Drones up to the level, their orbit, and the beams re-aimed or made.
    void UpdateDrones();
    void UpdateDroneBeams();
    // Debuffed inside the range: debuffs cleared, "CleanOnce" on it.
    void Cleanse(RUnit& unit) const;
    // Below its maximum: healed by `hp`, "HealOnce" on it.
    static void Heal(RUnit& unit, float hp);
    // A random point around the tower for a guard, kept on the arena.
    engine::Vector3 GuardPosition() const;
    static void PlayRecallEffect(const engine::Vector3& at);
    // Every drone back to the pool.
    void ReturnDrones();

    std::vector<engine::Ref<engine::SceneObject>> _runes;
    std::vector<PooledRef<engine::SceneObject>> _drones;
    std::vector<RHitObjectHandle> _droneBeams;
    std::int32_t _checkIndexForReset = 0;
    std::int32_t _checkIndexForDeathTrap = 0;
    bool _isDeathTrapCharged = false;
    bool _isDeathTrapTriggered = false;
    float _deathTrapTimer = 0.0f;
};

}  // namespace Ruvan
