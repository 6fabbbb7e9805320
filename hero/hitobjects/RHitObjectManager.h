#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

class RHitObject;
class RUnit;

// Owns every hit object of the game: the live ones in creation order, an idle pool per hit-object
// type, the templates they are copied from, and the unit layer every cast tests. Its per-frame step
// returns flagged hit objects to their pools and advances the live ones. Weapons and the parry code
// make hit objects through it; nothing else makes or destroys them. One component on the
// persistent object; its state is static (one battle per process).
class RHitObjectManager : public RInstanceMono<RHitObjectManager> {
  public:
    using Vector3 = engine::Vector3;

    // The cast shape (column colliderType).
    enum class ColliderTypeEnum : std::int32_t { Sphere = 1, Cube = 2, Sector = 3, Beam = 4 };
    // The movement (column moveType). Below Melee are the shots and still objects; Melee and above
    // are swings, objects bound to their owner, blasts and special ones.
    enum class MoveTypeEnum : std::int32_t {
        Fixed = 0,
        Fixed_No_Piercing = 1,
        Linear = 10,
        Linear_Falling = 11,
        Linear_Spin = 12,
        Tracking = 20,
        Tracking_Flat = 21,
        Projectile = 30,
        Melee = 40,
        Binding = 50,
        Binding_Melee = 51,
        Explosion = 60,
        Special = 100,
    };

    // Heights at which shots and swings are made.
    static constexpr float STANDARD_HEIGHT = 1.2f;
    static constexpr float MELEE_HEIGHT = 0.6f;
    // The layer of living units and the fallback template of a hit object whose own is missing.
    static constexpr const char* kUnitLayerName = "RUnit";
    static constexpr const char* kEmptyBulletName = "EmptyBullet";
    // Initial room of a type's pool.
    static constexpr int kPoolCapacity = 32;
    static constexpr int kHitArraySize = 20;

    // Names the parry asks for.
    static constexpr std::int32_t kBubbleType = 20116;
    static constexpr std::int32_t kBattedBubbleType = 20903;
    static constexpr const char* kCounterEffect = "CounterAttack";
    static constexpr const char* kCounterLiteEffect = "CounterAttackLite";
    static constexpr const char* kCounterMeleeSound = "counter_melee";
    static constexpr const char* kCounterRangedSound = "counter_ranged";
    static constexpr std::int32_t kTutorialCounterRanged = 10006;
    static constexpr std::int32_t kTutorialCounterMelee = 10007;

    // A new hit-object id on every call: 1, 2, 3 ... for the whole process.
    static std::int64_t ID();

    // The index of the layer "RUnit" (looked up until Initialize has run; 0 when no layer has that
    // name) and the mask every hit-object cast tests (0 until Initialize).
    static int UnitLayerIndex();
    static std::uint32_t UnitLayerMask();

    // An idle hit object of that type, or a new copy of its template ("EmptyBullet" when the
    // type's own is missing), with a new id, appended to the live list. Its scale is the
    // template's again, bounce 0, peakControl 1; targetPos and refPoint follow its position until
    // set. Null, logged, for a type without a row. The caller fills it and calls OnCreate.
    static RHitObject* FetchHitObject(std::int32_t type);
    // Back to its type's pool: the beam's held effects returned, deactivated, detached.
    static void StoreHitObject(RHitObject& hitObject);
    // A hit object of that type for the unit, filled from its row: sides, owner, speed, lifetime,
    // re-hit interval, tracking and shape; no elements; a beam linked to its controller; then
    // OnCreate. Damage, knockback, direction, launch point, position and bounce are the caller's.
    // Null for no unit or no row.
    static RHitObject* CreateHitObject(RUnit* unit, std::int32_t hitObjType);

    // The run set-up: the unit layer and its mask, and the fallback template (once).
    static void Initialize();
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
    // Every live hit object is flagged for despawning.
    static void CleanAll();
    // Every live hit object of the Enemy side is flagged for despawning.
    static void DestroyAllEnemyHitObjects();

    // The per-frame step: nothing while game time is paused; flagged objects back to their pools
    // (last first); then, unless the lose screen is up, every live object's RUpdate, objects made
    // during the walk included.
    static void UpdateHitObjects();
    void Update() override;

    // The live hit objects, in creation order.
    static const std::vector<RHitObject*>& BulletList();
    // Of the live list, the objects not flagged, and the sum of their latest cast counts
    // (GetHitTargetNum), both kept as the list changes rather than counted by a walk over it.
    static int LiveCount();
    static long CastResults();
    // Idle hit objects of a type.
    static int PoolCount(std::int32_t type);

    // --- splitting and parry -------------------------------------------------------------------

    // The sub hit objects of a hit object that ends, lands or bursts: subItemCount of them from a
    // weapon of its subItemType, fanned by that weapon's Spread about its heading (a full ring when
    // the fan would reach 360 degrees).
    static void SubHitObject(RHitObject& hitObject);
    // A hero's sector swing parries the enemy hit objects it reaches.
    static void CounterAttack(RHitObject& hitObj);
    // Turn one parried hit object to the hero's side.
    static void CounterSphereHitObject(RHitObject& hitObj, bool withSound);
    static void CounterSectorHitObject(RHitObject& hitObj, const Vector3& hitPoint, bool withSound);
    static void CounterCubeHitObject(RHitObject& hitObj, bool withSound);
    // A yoyo ball parries the enemy bullets it touches.
    static void YoyoCounterAttack(RHitObject& yoyo);
    // Every unit but the hero within the radius is pushed away from the point.
    static void ExplosiveKnockback(const Vector3& pos, float radius, float force);
    // A sphere against a box, the centre in the box's local space and the box's half extents. An
    // approximation the content is tuned to: true whenever one axis of the centre lies within the
    // box's slab and the sphere is not clear of it on any axis.
    static bool SphereRectCollision(const Vector3& spherePos, float radius, float width, float height,
                                    float depth);

  private:
    friend class RHitObject;
    using HitBuffer = std::array<engine::RaycastHit, kHitArraySize>;

    // The buffer every hit object's cast writes: each reads its results back only inside its own
    // step, so one buffer stays in the cache where one in each object would not.
    static HitBuffer& SharedHits();
    // The results a hit object is taking its hits from, or null outside that.
    static const HitBuffer*& TakingHits();

    // A hit object's despawn flag was raised: the next sweep returns it if it is still flagged
    // and listed.
    static void Flagged(RHitObject& hitObject);
    // Flagged objects back to their pools, last listed first.
    static void Sweep();
    // A listed object's cast count changed by `delta`.
    static void ResultsChanged(int delta);
    // Where a listed object stands in the live list, or the list's length when it is not listed.
    static std::size_t ListedPlace(const RHitObject& hitObject);

    static void SetSidesToHero(RHitObject& hitObj);
    // The parry tutorial: slow motion, the event done, and its tip 0.2 s of game time later.
    static void CounterTutorial(std::int32_t eventId);
};

}  // namespace Ruvan
