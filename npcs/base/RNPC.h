#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/pool/PooledRef.h"
#include "units/unit/RUnit.h"

namespace engine {
class AnimationPlayer;
class BehaviourTreeOwner;
}  // namespace engine

namespace Ruvan {

class RWeapon;
class UnitSearchIndex;

// The base of every monster and player-side unit but the walls: stats from its unit row with
// health scaled by new game plus and the flow level, a sight radius, a 3 s alert with its point,
// a target, special-attack cooldowns, the weapon of its row, its default clips, the behaviour tree
// bound by its name and side, the reaction to a hit, death with the loot of an enemy, and the
// steering checks its movement tasks ask before they move.
//
// A pooled object lives many units' lives: Initialize sets every field again, and the tree's
// tasks forget what they kept from the last life.
class RNPC : public RUnit {
  public:
    using RUnit::Initialize;

    static constexpr float kAlertTime = 3.0f;
    // The collider's material once the unit is set up.
    static constexpr const char* kLivingMaterial = "No_Friction";
    // The physics layer and collider material of a corpse.
    static constexpr const char* kDeadLayer = "RDeadUnit";
    static constexpr const char* kDeadMaterial = "Dead_Friction";
    // The prefix of a player-side unit's tree name.
    static constexpr const char* kPlayerTreePrefix = "Player";
    static constexpr int kDefaultAnimCount = 5;
    // Seconds of a steering detour, its turns, and the margins the checks keep.
    static constexpr float kAvoidTime = 0.5f;
    static constexpr float kUnitAvoidAngle = 45.0f;
    static constexpr float kTowerAvoidAngle = 60.0f;
    static constexpr float kUnitMargin = 0.2f;
    static constexpr float kTowerMargin = 0.5f;

    // The set-up from the unit's row, after its clan, type and id are set: the unit base's, then
    // health by the rules of new game plus and the flow level, the other stats, the drop numbers,
    // no alert and no target, facing -z, and the unit layer with its collider on and frictionless.
    void Initialize(const RUnitDataData& data) override;
    // Seconds between two normal attacks.
    float GetAttackRate() override;
    // The unit base's step, then the alert and detour countdowns (the alert's end clears surprise).
    void RUnitUpdate() override;
    // Being hit: the hit flag, the push and the damage (a flash when it hurt), then, unless the
    // unit is alerted already or the shooter is a phantom, an alert toward where the hit came from.
    // Always true.
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // Once: the tree stops, the body falls on the dead layer, an enemy is counted and drops its
    // loot, and the die clip plays (without one the unit leaves at once).
    void Die() override;

    // --- appended virtual operations, in their order ----------------------------------------------

    // Binds the unit to the tree named after its row, with "Player" in front for the player's side.
    virtual void AddBehaviourTree();
    // The standard attack: the held weapon's, nothing without one.
    virtual void Attack();
    virtual void SetWeapon(std::shared_ptr<RWeapon> newWeapon);
    // Drops the held weapons on the ground and tells whether anything was dropped; the base holds
    // none it can drop.
    virtual bool DropWeapons();
    // Starts special attack `attackId` and returns the clip the special-attack task plays.
    virtual engine::ClipRef PerformSpecialAttack(int attackId);

    // --- the rest -------------------------------------------------------------------------------------

    // An enemy's count and drops: nothing for any other side, nothing dropped on the final level.
    void DieDrop();
    // One coin more at least and at most.
    void IncreaseCoinsDrop();
    // Cooldown and game time of the last use of a special attack; 0 outside the lists.
    float GetSpecialAttackCD(int attackId) const;
    float GetSpecialAttackTimer(int attackId) const;
    void SetSpecialAttackTimer(int attackId, float time);

    // Steering: whether a living unit of the own side ahead, or the stone tower, blocks `dir`;
    // a block sets a detour (avoidDir, avoidTimer).
    bool CheckDir(const engine::Vector3& dir);
    bool CheckDirForStoneTower(const engine::Vector3& dir, float selfRadius);
    // As CheckDir over both sides and the hero, with the caller's margin.
    bool CheckDirWithAllUnits(const engine::Vector3& dir, float checkDistance);
    // No living unit of the other side ahead within both radii plus `distance`; sets no detour.
    bool IsDirectionSafe(const engine::Vector3& dir, float distance) const;

    // Sets `weapon`, and whether it leaves the unit empty-handed (false without a weapon).
    void AssignWeapon(std::shared_ptr<RWeapon> held);
    // A weapon is held and it is the placeholder or of no item class.
    bool IsEmptyHanded() const { return _emptyHanded; }

    // Alerted while the alert timer runs.
    bool GetIsAlert() const { return _alertTimer > 0.0f; }
    // Alerted for 3 s at `alertPos`.
    void SetAlert(const engine::Vector3& alertPos);
    void ResetAlert() { _alertTimer = 0.0f; }
    // The last alert point, also once the alert is over.
    const engine::Vector3& GetAlertPos() const { return _alertPos; }
    float GetAlertTimer() const { return _alertTimer; }
    // The unit chosen by the last successful range search; null once it is gone or pooled again.
    void SetTarget(RUnit* unit) { _targetUnit = unit; }
    RUnit* GetTarget() const { return _targetUnit.Get(); }
    // Starts the unit's behaviour tree when it has a tree owner.
    void StartBehaviour();

    // What a tree tick reads, kept together ahead of the colder fields so that a tick touches
    // few cache lines of each unit.
    // The held weapon, or null; its row names the hit object the unit attacks with. Assigned only
    // through AssignWeapon, which keeps IsEmptyHanded in step with it.
    std::shared_ptr<RWeapon> weapon;
    // The sight radius from the unit table.
    float sight = 0.0f;
    // Seconds left of a steering detour, and its direction.
    float avoidTimer = 0.0f;
    engine::Vector3 avoidDir{0.0f};
    bool surprised = false;
    // Cached at set-up.
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipRef animWalk;

  protected:
    float _alertTimer = 0.0f;
    engine::Vector3 _alertPos{0.0f};
    // What IsEmptyHanded answers, set with `weapon`: a tree tick reads it here rather than in the
    // weapon (whose item type and class never change after Init).
    bool _emptyHanded = false;
    PooledRef<RUnit> _targetUnit;

  public:
    // The drop numbers of the row's Coins: coins, heart chance and count, crystal chance and count.
    std::int32_t _coinsMin = 0;
    std::int32_t _coinsMax = 0;
    std::int32_t _heartRate = 0;
    std::int32_t _heartMin = 0;
    std::int32_t _heartMax = 0;
    std::int32_t _crystalRate = 0;
    std::int32_t _crystalMin = 0;
    std::int32_t _crystalMax = 0;
    // The unit's home point, which it returns to or guards; written by whoever places it.
    engine::Vector3 BornPos{0.0f};
    // Cooldowns and last-use times of the special attacks by attack id; a concrete class with
    // special attacks fills both before the base's set-up.
    std::vector<float> _specialAttackCD;
    std::vector<float> _specialAttackTimer;
    std::int32_t _currentAttackId = 0;
    bool _isSpecialAttack = false;
    // Cached at set-up.
    engine::Ref<engine::BehaviourTreeOwner> _TempBHTree;
    // Set on the template: the mask of animation layer 1, and the default clips (animWalk above).
    engine::MaskRef _upperBody;
    engine::ClipRef animIdle;
    engine::ClipRef animAttack;
    engine::ClipRef animDie;
    engine::ClipRef animHurt;
    engine::ClipRef animSurprise;
    // Idle, walk, attack, die and hurt; a template that fills entry 0 gives the clips this way.
    std::vector<engine::ClipRef> DefaultAnim = std::vector<engine::ClipRef>(kDefaultAnimCount);

  protected:
    // The clip fields and DefaultAnim made to agree.
    void InitAnim();
    // The unit leaves play without loot: dead, its tree stopped, its collider off.
    void StopAsDead();
    // The tree owner, when the unit has one.
    engine::BehaviourTreeOwner* Tree() const { return _TempBHTree.Get(); }

  private:
    // The detour around an obstacle that lies at `toObstacle` from the unit.
    void Avoid(const engine::Vector3& dir, const engine::Vector3& toObstacle, float angle);
    // Whether a living unit of a list lies ahead within both radii plus `margin`, looked for among
    // the units its search copy files near the unit; `toUnit` is then the way to the first such.
    bool FirstAhead(UnitSearchIndex& index, const engine::Vector3& dir, float margin,
                    engine::Vector3& toUnit) const;
    // As FirstAhead, and the detour around that unit.
    bool IsBlockedBy(UnitSearchIndex& index, const engine::Vector3& dir, float margin);
};

}  // namespace Ruvan
