#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"
#include "hero/hitobjects/RColliderData.h"
#include "units/manager/RUnitManager.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Ruvan {

class BeamController;
class RUnit;

// One attack in the world: a shot, a thrown bomb, a swing, a lingering area, a trap or a beam,
// wrapping one pooled scene object. It carries what a hit needs (owner, sides, damage, elements,
// knockback, shape) and how it moves and ends. The manager makes, pools and updates it; weapons and
// the parry code fill it. Holders keep its ID with it (RHitObjectHandle): the object is reused.
// It starts a cache line, so that the fields its step reads fill the fewest lines.
class alignas(64) RHitObject {
    // The first two lines (the table pointer's included) hold all that the step of a plain shot
    // reads and writes; see the fields below.
    engine::Ref<engine::SceneObject> _sceneObject;
    // Its place in the order of the live list (see RHitObjectManager), set when it is listed and 0
    // while it is not.
    std::uint64_t _listSerial = 0;
    // This frame's cast results.
    int _hitTargetNum = 0;
    bool _despawnFlag = false;
    // Whether they have been set since the fetch.
    bool _targetPosSet = true;
    bool _refPointSet = true;
    // The end effects of this life have run.
    bool _finished = false;

  public:
    using Vector3 = engine::Vector3;
    using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;
    using ColliderTypeEnum = RHitObjectManager::ColliderTypeEnum;
    // A start effect bound by type.
    using StartEffectDelegate = void (RHitObject::*)();

    static constexpr int _MaxHitTargetNum = RHitObjectManager::kHitArraySize;
    // What a swing that hits nothing costs and shows.
    static constexpr const char* kMissEffect = "MeleeHitRed";
    static constexpr const char* kMeleeHitEffect = "MeleeHit";
    static constexpr const char* kSwordSound = "sword_hit";
    static constexpr const char* kMissTextStyle = "TextPopup";
    static constexpr const char* kSwingEffect = "H_MeleeLight";

    RHitObject();
    virtual ~RHitObject() = default;
    RHitObject(const RHitObject&) = default;
    RHitObject& operator=(const RHitObject&) = default;

    // Wraps the scene object for hit objects of that type: shape data zeroed, the type's start
    // effect, hit effect, its scale and the hit sound bound (they stay with the pooled object).
    void Init(engine::SceneObject* sceneObject, std::int32_t type);
    // After a factory has filled it: a new life (lifetime from now, nothing hit, no track unit),
    // then the swing effect of a Melee object and the start effect, unless noVisualEffect.
    void OnCreate();

    // --- the virtual operations, in their order --------------------------------------------------

    // The per-frame step: despawn test, position, the parent's heading, re-hit pruning, speed,
    // collision, lifetime, movement, the yoyo's own step.
    virtual void RUpdate();
    // This frame's cast found something: repeated hits when 0 < attackSpeed < duration, else one
    // hit per unit.
    virtual void OnHit();
    // A Projectile has come down: at its landing point it splits or leaves its unit, then ends.
    virtual void OnProjectileHitGround();

    // --- life -------------------------------------------------------------------------------------

    // The end operation: the hit effect (not for a beam) and the despawn flag; nothing for the
    // hero's Binding and Special objects, which the hero ends itself, or an object ended already.
    void OnDestroy();
    void MarkDespawn();
    bool NeedDespawn() const { return _despawnFlag; }
    // Its scene object is active.
    bool IsInUse() const;
    float GetSpawnTime() const { return _spawnTime; }
    void SetSpawnTime(float time) { _spawnTime = time; }
    // The lifetime starts again now.
    void ResetSpawnTime();
    std::int32_t GetHitCount() const { return _hitCount; }
    void AddHitCount() { ++_hitCount; }
    // The time of its last parry: now.
    void SetCounterAttackTimer();
    float GetCounterAttackTimer() const { return _counterAttackTimer; }

    // --- effects ----------------------------------------------------------------------------------

    void PlayHitEffect();
    void PlayHitSound();
    // The arc of a swing ("H_MeleeLight") at the launch point, facing the swing, in its element's
    // colour.
    void PlayMeleeEffect();

    // --- predicates -------------------------------------------------------------------------------

    // A lingering multi-target object (area, trap, body contact) that cannot be parried.
    bool IsTouchOrTrap() const;
    // A still blast that pushes radially: several targets, no speed, knockback above 1, a sphere.
    bool IsBomb() const;
    // Linear and tracking kinds (10 to 29).
    bool IsAcceleratable() const;
    // Adds the Projectile (10 to 30).
    bool IsFlyingBullet() const;

    // --- motion helpers ---------------------------------------------------------------------------

    // A Projectile goes back where it came from, on a fresh arc.
    void ReverseProjectileDirection();
    // A shot takes the push of a moving shooter: more knockback, speed and damage the more the
    // shooter walks along the shot.
    void AffectsByUnitSpeed(RUnit& unit);

    // --- the scene object -------------------------------------------------------------------------

    // Asks the memory for what its step reads first: this object's fields up to the arc (the first
    // lines; the rest only some kinds or a hit read), then (once cached) its transform and its
    // object's entry in the table of lives. A prefetch of memory that has been freed does no harm.
    void PrefetchObject() const {
        const char* line = reinterpret_cast<const char*>(this);
        const char* cold = reinterpret_cast<const char*>(&firePos);
        for (; line < cold; line += 64)
            __builtin_prefetch(line);
    }
    void PrefetchScene() const {
        const char* transform = static_cast<const char*>(_transformHint);
        for (int line = 0; line < 4; ++line)
            __builtin_prefetch(transform + 64 * line);
        __builtin_prefetch(_lifetimeHint);
        // A lingering object prunes its re-hit list first thing in its step.
        if (IsKeepHit() && !_hitDict.empty()) __builtin_prefetch(_hitDict.data());
    }

    engine::SceneObject* GetObject() const { return _sceneObject.Get(); }
    // Null while it wraps none (or its object is gone).
    engine::Transform* GetTransform() const;
    // Where its scene object stands; the origin while it wraps none.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    void SetForward(const Vector3& forward);

    // The landing point of a Projectile; setting it also sets peakControl to 1. Until set after a
    // fetch it is where the object stands (its first update keeps that point).
    Vector3 GetTargetPos() const { return _targetPosSet ? _targetPos : GetPosition(); }
    void SetTargetPos(const Vector3& position);
    // The pivot of a Linear_Spin; as targetPos, where the object stands until set.
    Vector3 GetRefPoint() const { return _refPointSet ? _refPoint : GetPosition(); }
    void SetRefPoint(const Vector3& position);

    // The hit effect and sound bound by type.
    const std::string& GetHitEffectName() const { return _hitEffectName; }
    const std::string& GetHitSoundName() const { return _hitSoundName; }
    float GetHitEffectScale() const { return _hitEffectScale; }
    // How many units this frame's cast found.
    int GetHitTargetNum() const { return _hitTargetNum; }
    // The homing target, or null.
    RUnit* GetTrackUnit() const;
    void SetTrackUnit(RUnit* unit);
    // A unit hit repeatedly: its id and when it was hit last; and the collider the hit came
    // through with the unit it belonged to, while that answer still holds (see KeepHit).
    struct RepeatedHit {
        const engine::Collider* collider = nullptr;
        const RUnit* unit = nullptr;
        std::int32_t unitID = 0;
        float time = 0.0f;
    };
    // The units hit once, and the units hit repeatedly.
    const std::vector<std::int32_t>& GetLastCol() const { return _lastCol; }
    const std::vector<RepeatedHit>& GetHitDict() const { return _hitDict; }

    // --- fields, in the order the step reads them -------------------------------------------------
    // The object starts a cache line. Its first line (the scene object, the cast count and flags
    // above, then speed, position and the start of its life) and the second (the fetch hints,
    // heading, lifetime, sides and the shape's type, movement, radius and angle) are all that the
    // step of a plain shot reads and writes; the third holds the rest of the shape, the re-hit
    // list and a hit's sides and counts; then the arc, spin and damage of some kinds, the homing
    // target, and the cold ones (effect names, the units hit once, the id, the beam, the start
    // effect).

  public:
    // Movement speed; a beam's length.
    float speed = 0.0f;

  private:
    float _curSpeed = 0.0f;
    Vector3 _curPos{0.0f};
    float _spawnTime = 0.0f;
    // Where its transform and its object's entry in the table of lives lie, only to fetch them
    // ahead of the step; never read through.
    const void* _transformHint = nullptr;
    const void* _lifetimeHint = nullptr;

  public:
    Vector3 dir{0.0f};
    float duration = 0.0f;
    // Re-hit interval of a repeating hit object.
    float attackSpeed = 0.0f;
    RUnitManager::ClanTypeEnum clanType{};
    std::int32_t hitObjectType = 0;
    // Its first four fields (shape, movement, radius, angle) end the second line.
    RColliderData colliderData;

  private:
    // The units hit repeatedly, in the order they were hit. While the clock has only gone forward
    // their times never decrease, so the entries that expire are the first ones.
    std::vector<RepeatedHit> _hitDict;
    // RUnit::OwnerSerial() when the colliders kept in _hitDict were last known to be good.
    std::uint32_t _hitDictSerial = 0;
    bool _hitDictInOrder = true;

  public:
    bool isOwnerPhantom = false;
    bool noVisualEffect = false;
    // Yaw from the owner's facing to dir, kept while parented.
    float angleOffset = 0.0f;
    // Homing inertia: the smaller, the faster it turns (also a beam's tracking switch).
    float trackingLevel = 0.0f;
    RUnitManager::ClanTypeEnum targetClanType{};
    // Unit id of its owner.
    std::int32_t ownerUID = 0;

  private:
    std::int32_t _hitCount = 0;
    // Hits on the stone tower, which never count toward the target count.
    std::int32_t _towerHitCount = 0;

  public:
    float attackDamage = 0.0f;
    // Bounces left.
    std::int32_t bounce = 0;
    float knockback = 0.0f;
    float fireDamage = 0.0f;
    float iceDamage = 0.0f;
    float elecDamage = 0.0f;

  private:
    float _counterAttackTimer = 0.0f;

  public:
    // The arc and the spin (some kinds only).
    Vector3 firePos{0.0f};

  private:
    Vector3 _targetPos{0.0f};
    Vector3 _refPoint{0.0f};
    float _preDistanceToTarget = std::numeric_limits<float>::max();

  public:
    // Arc height factor of a Projectile.
    float peakControl = 1.0f;

  private:
    // The homing target and the id of the life it was taken in (a pooled unit's next life has a
    // new id).
    engine::Ref<RUnit> _trackUnit;
    std::int32_t _trackUnitID = 0;
    // Cold from here: PrefetchObject stops at the first of them.
    std::string _hitSoundName;
    std::string _hitEffectName;
    float _hitEffectScale = 1.0f;
    std::vector<std::int32_t> _lastCol;

  public:
    std::int64_t ID = 0;
    // The beam component of a Beam object, else null.
    engine::Ref<BeamController> beamController;
    StartEffectDelegate PlayStartEffect = nullptr;

  private:
    friend class RHitObjectManager;

    using HitBuffer = std::array<engine::RaycastHit, _MaxHitTargetNum>;
    // The shape's cast of this frame (its length: speed x dt) into the buffer, then OnHit when it
    // found anything.
    void CheckCollision(float dt);
    void KeepHit(const HitBuffer& hits);
    void OneTimeHit(const HitBuffer& hits);
    // Units whose last repeated hit is attackSpeed or more ago may be hit again.
    void UpdateContinuousCollisionList();
    // A result on this collider is a unit of _hitDict, known without asking the collider;
    // `serial` is RUnit::OwnerSerial() now.
    bool IsRepeatedThrough(const engine::Collider* collider, std::uint32_t serial);
    // True when the lifetime rule ended the object.
    bool CheckLifeTime();
    // True when the movement ended the object.
    bool UpdateMovement(float dt);
    void UpdateHoming();
    bool UpdateProjectile(float dt);
    void UpdateYoyo();
    // The homing target while it lives and is active; else, or always when asked, the nearest
    // living enemy of the object's side from `from`, which becomes the target.
    RUnit* AcquireTrackUnit(const Vector3& from, bool always);
    // Ground reached: its sub hit objects, the end operation and the hit sound.
    void EndOnGround();
    // The end of this life, once: the sub hit objects when asked, the end operation, the sound.
    void Finish(bool withSubItems);
    // Sets the despawn flag; the manager is told the first time while the object is listed, so
    // that its sweep finds it.
    void RaiseDespawn();
    // This frame's cast count; the manager keeps the sum over the live list.
    void SetHitTargetNum(int count);
    // Repeated hits are in play.
    bool IsKeepHit() const { return attackSpeed > 0.0f && attackSpeed < duration; }
    bool IsHeroOwned() const;
    // A particle at the point of the collider nearest to this object (the unit's position when
    // the collider is gone), or nothing for an empty name.
    engine::ParticleSystem* SpawnAtCollider(const std::string& name, const engine::Collider* collider,
                                            const RUnit& unit) const;
    // The start effects.
    void IllushroomTrap();
    void ForestQueenSmokeArea();
    void DarkGuardTornado();
    void DarkGuardTornadoFire();
    void DarkGuardTornadoIce();
    void DarkGuardTornadoElec();
    void ElementalSpiritBlastFire();
    void ElementalSpiritBlastIce();
    void ElementalSpiritBlastElectric();
    void FireSpiritTrap();
    void IceSpiritTrap();
    void ElecSpiritTrap();
    void SmokeArea(const char* effect);
    void AttachedTornado(const char* effect);
    void SpiritBlast(const char* effect);
    void SpiritTrap(const char* effect);
};

}  // namespace Ruvan
