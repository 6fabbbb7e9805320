/*
 * Carries a hit object from set-up to despawn. Init binds the scene object and caches what depends
 * on the type, OnCreate resets the state of one life, and RUpdate then works in a fixed order:
 * position and heading, cast, lifetime, motion. A cast stores its result count and publishes its
 * buffer while OnHit runs, which either hits a unit again after an interval or hits it once per
 * life. Two flags govern the end: _finished keeps the end effects from running twice, while
 * _despawnFlag stops updates and is reported to the manager. They are separate because a hero's
 * Binding or Special object can finish without being despawned.
 */
#include "hero/hitobjects/RHitObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/ui/RUIManager.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObjectEffects.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "npcs/growing/Flowie.h"
#include "screens/effects/KnifeLight.h"
#include "units/arena/MapBoundary.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using Clan = RUnitManager::ClanTypeEnum;

constexpr std::int32_t kYoyoType = 20115;
constexpr std::int32_t kHomingRing = 20706;
// A swing of either type costs the hero 1 HP if its lifetime runs out without a hit.
constexpr std::int32_t kSwingWithCostA = 18;
constexpr std::int32_t kSwingWithCostB = 19;
constexpr std::int32_t kSwordShotType = 15;
// A swing reaches a unit of this type even when its clan is not the target clan; BeCollide then
// gets a null collider.
constexpr std::int32_t kTouchedByMeleeType = 12000;
constexpr std::int32_t kFlowieType = 400;
// The arc constant of the Projectile, as the content is tuned to it.
constexpr float kArcPi = 3.141592f;

float Now() {
    return engine::Time::GetTime();
}

// a / b, or 0 when b is 0.
float SafeRatio(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

Vector3 TurnAboutUp(const Vector3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::kUp) * v;
}

// Most hit objects stand at the root, where the local position is the world one and no matrix
// is needed.
Vector3 WorldPosition(const engine::Transform& t) {
    return t.GetParent() == nullptr ? t.GetLocalPosition() : t.GetPosition();
}

using HitBuffer = std::array<engine::RaycastHit, RHitObjectManager::kHitArraySize>;

// The results being taken for the scope, then those of the cast it was made in again.
class TakingScope {
  public:
    TakingScope(const HitBuffer*& taking, const HitBuffer& hits) : taking_(taking), outer_(taking) {
        // The reference is to the manager's own pointer, so the destructor restores the outer
        // buffer on any way out of the scope, early returns included.
        taking_ = &hits;
    }
    ~TakingScope() { taking_ = outer_; }
    TakingScope(const TakingScope&) = delete;
    TakingScope& operator=(const TakingScope&) = delete;

  private:
    const HitBuffer*& taking_;
    const HitBuffer* outer_;
};

bool IsSwingWithCost(std::int32_t type) {
    return type == kSwingWithCostA || type == kSwingWithCostB;
}

// The colour of a swing's arc, and of its hit, by its element.
engine::Color ElementColor(const RHitObject& h, const engine::Color& fire, const engine::Color& ice,
                           const engine::Color& elec) {
    // The first element above zero wins: with fire 2 and ice 5 the result is the fire colour. No
    // element gives white.
    if (h.fireDamage > 0.0f) return fire;
    if (h.iceDamage > 0.0f) return ice;
    if (h.elecDamage > 0.0f) return elec;
    return engine::kWhite;
}

}  // namespace

RHitObject::RHitObject() {
    _lastCol.reserve(_MaxHitTargetNum);
    _hitDict.reserve(_MaxHitTargetNum);
}

// Clears colliderData, so shape and movement have to be filled in after this call and before
// OnCreate, which reads moveType for the swing effect. The counters and hit lists are left to
// OnCreate.
void RHitObject::Init(engine::SceneObject* sceneObject, std::int32_t type) {
    _sceneObject = sceneObject;
    _transformHint = sceneObject != nullptr ? &sceneObject->GetTransform() : nullptr;
    _lifetimeHint = sceneObject != nullptr ? sceneObject->GetLifetime().Where() : nullptr;
    hitObjectType = type;
    colliderData = RColliderData{};
    _hitEffectScale = RHitObjectEffects::HitEffectScale(type);
    _hitSoundName = std::string(RHitObjectEffects::HitSound(type));
    const RHitObjectDataData* row = RDataSaver::RHitObjectDataDic().TryGet(type);
    // A type without a row gets an empty name, and the spawning code takes an empty name as no
    // effect.
    _hitEffectName = row != nullptr ? row->hitEffectName : std::string();
    // Picks the member function that OnCreate calls once per life. The default branch writes null,
    // so an object given a new type does not keep the start effect of its former one.
    switch (type) {
        case 5070:
            PlayStartEffect = &RHitObject::IllushroomTrap;
            break;
        case 100002:
            PlayStartEffect = &RHitObject::ForestQueenSmokeArea;
            break;
        case 5112:
            PlayStartEffect = &RHitObject::DarkGuardTornado;
            break;
        case 5113:
            PlayStartEffect = &RHitObject::DarkGuardTornadoFire;
            break;
        case 5114:
            PlayStartEffect = &RHitObject::DarkGuardTornadoIce;
            break;
        case 5115:
            PlayStartEffect = &RHitObject::DarkGuardTornadoElec;
            break;
        case 8005:
            PlayStartEffect = &RHitObject::ElementalSpiritBlastFire;
            break;
        case 8006:
            PlayStartEffect = &RHitObject::ElementalSpiritBlastIce;
            break;
        case 8007:
            PlayStartEffect = &RHitObject::ElementalSpiritBlastElectric;
            break;
        case 8020:
            PlayStartEffect = &RHitObject::FireSpiritTrap;
            break;
        case 8021:
            PlayStartEffect = &RHitObject::IceSpiritTrap;
            break;
        case 8022:
            PlayStartEffect = &RHitObject::ElecSpiritTrap;
            break;
        default:
            PlayStartEffect = nullptr;
            break;
    }
}

// Begins a new life. The start effects at the end read the position, dir, firePos, duration and
// collider values, so those must be in place before the call. Target and reference points are not
// reset here, which lets them be set beforehand.
void RHitObject::OnCreate() {
    angleOffset = 0.0f;
    _spawnTime = Now();
    _despawnFlag = false;
    _finished = false;
    _hitCount = 0;
    _towerHitCount = 0;
    // Goes through the setter because a listed object's results are part of a total the manager
    // keeps; a plain assignment would leave that total too high.
    SetHitTargetNum(0);
    _counterAttackTimer = 0.0f;
    _lastCol.clear();
    _hitDict.clear();
    _hitDictInOrder = true;
    _trackUnit.Reset();
    _trackUnitID = 0;
    // The largest float makes the first projectile step count as still approaching, whatever its
    // distance.
    _preDistanceToTarget = std::numeric_limits<float>::max();
    if (noVisualEffect) return;
    if (colliderData.moveType == MoveTypeEnum::Melee) PlayMeleeEffect();
    if (PlayStartEffect != nullptr) (this->*PlayStartEffect)();
}

// --- the per-frame step ----------------------------------------------------------------------------

void RHitObject::RUpdate() {
    // An object can be flagged and still be updated before it is removed; from then on it neither
    // hits nor moves.
    if (_despawnFlag) return;
    engine::Transform* transform = GetTransform();
    if (transform == nullptr) {
        // Its object went with its scene: the manager lets it go at its next sweep.
        RaiseDespawn();
        return;
    }
    // Read once: the cast and the motion below both start from this point.
    _curPos = WorldPosition(*transform);
    // Points no factory set stay where the object was when it began to move.
    if (!_targetPosSet) {
        _targetPos = _curPos;
        _targetPosSet = true;
    }
    if (!_refPointSet) {
        _refPoint = _curPos;
        _refPointSet = true;
    }
    if (const engine::Transform* parent = transform->GetParent(); parent != nullptr) {
        // Under a parent the heading follows the parent, replacing whatever dir held before.
        // angleOffset keeps a fixed turn from it, in degrees about the up axis.
        dir = parent->GetForward();
        if (angleOffset != 0.0f) dir = TurnAboutUp(dir, angleOffset);
    }
    // Done before the cast, so a unit whose interval has just run out can be hit again in this
    // same frame.
    if (IsKeepHit() && !_hitDict.empty()) UpdateContinuousCollisionList();

    // Starts from speed again in each update, so the halving below does not pile up. With a
    // stickyRadius of 2, a shot of another clan at speed 10 moves at 5 while it is less than 5
    // units from the hero.
    _curSpeed = speed;
    if (clanType != Clan::Player) {
        const RPlayer* hero = RPlayer::Instance();
        if (hero != nullptr && hero->stickyRadius > 0.0f &&
            glm::distance(_curPos, hero->GetTransform().GetPosition()) < hero->stickyRadius + 3.0f)
            _curSpeed *= 0.5f;
    }

    // The frame's length is set when the frame starts: read once for the cast and the motion.
    const float dt = engine::Time::DeltaTime();
    // The cast sweeps the stretch the object is about to cover, so it comes before the motion. It
    // also comes before the lifetime check, which gives an object with a very short duration at
    // least one cast.
    CheckCollision(dt);
    if (CheckLifeTime()) return;
    // An object finished by a hit in the cast above may still take this last step. If it reaches
    // the ground in it, Finish returns at once because _finished is set.
    if (UpdateMovement(dt)) return;
    if (hitObjectType == kYoyoType) UpdateYoyo();
}

bool RHitObject::CheckLifeTime() {
    const MoveTypeEnum move = colliderData.moveType;
    // These two end by landing, however long they fly. For a falling shot duration instead shapes
    // the slowdown and the drop.
    if (move == MoveTypeEnum::Linear_Falling || move == MoveTypeEnum::Projectile) return false;
    if (!(Now() - _spawnTime > duration)) return false;
    // The end effects run once, also for the hero's bound objects that outlive their lifetime
    // until the hero ends them.
    if (!_finished) {
        // Set before the calls below, so anything they trigger that comes back to Finish returns
        // at once.
        _finished = true;
        if (colliderData.subItemType != 0) RHitObjectManager::SubHitObject(*this);
        // The price of a miss: it is taken only when the whole life passed with _hitCount still at
        // 0.
        if (IsSwingWithCost(hitObjectType) && _hitCount == 0) {
            if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) {
                hero->SetHP(hero->GetHP() - 1.0f);
                RRenderUtils::SpawnParticle(kMissEffect, true, nullptr, true,
                                            hero->GetTransform().GetPosition() +
                                                Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f),
                                            false);
            }
            if (RUnitManager::showDamageNumber())
                RUIManager::ShowFlyPopup("1", _curPos, 8, Vector3(0.0f), kMissTextStyle);
        }
        OnDestroy();
        PlayHitSound();
    }
    // Still false for a hero's Binding or Special object, because OnDestroy declines to flag it.
    // RUpdate then goes on to move it, and later frames skip the block above.
    return _despawnFlag;
}

// Moves the object by one frame and returns true when this step ended it. Linear kinds end once
// their height is no longer above 0; Projectile ends by passing its target.
bool RHitObject::UpdateMovement(float dt) {
    engine::Transform* transform = GetTransform();
    if (transform == nullptr) return false;
    switch (colliderData.moveType) {
        case MoveTypeEnum::Linear: {
            const Vector3 p = _curPos + dir * _curSpeed * dt;
            transform->SetPosition(p);
            if (p.y > 0.0f) return false;
            EndOnGround();
            return true;
        }
        case MoveTypeEnum::Linear_Falling: {
            // t is the share of duration used up. Forward speed fades with its square, and the
            // drop begins only after half time. With speed 10 and duration 2, at 1 s it moves at
            // 7.5 and does not drop yet; at 1.5 s it moves at 4.375 and drops at 5 units per
            // second. The clamped lerps hold 0 and 10 after full time.
            const float t = SafeRatio(Now() - _spawnTime, duration);
            Vector3 p = _curPos + dir * engine::LerpClamped(_curSpeed, 0.0f, t * t) * dt;
            if (t > 0.5f) p.y -= engine::LerpClamped(0.0f, 10.0f, (t - 0.5f) * 2.0f) * dt;
            transform->SetPosition(p);
            if (p.y > 0.0f) return false;
            if (bounce <= 0) {
                EndOnGround();
                return true;
            }
            // A bounce: it splits and goes on as a low hop.
            if (colliderData.subItemType != 0) RHitObjectManager::SubHitObject(*this);
            // The switch to Projectile sends the next frame to UpdateProjectile. The landing point
            // uses the old speed, so at speed 10 the hop is 3 units long and is then flown at 4.
            // peakControl has to follow SetTargetPos, which resets it to 1.
            --bounce;
            colliderData.moveType = MoveTypeEnum::Projectile;
            firePos = p;
            SetTargetPos(p + dir * _curSpeed * 0.3f);
            peakControl = 0.5f;
            speed *= 0.4f;
            return false;
        }
        case MoveTypeEnum::Linear_Spin: {
            const Vector3 step = dir * _curSpeed * dt;
            // The pivot travels along dir while the object turns about it, so the path is a moving
            // circle. An angle of 180 with a dt of 0.02 turns it 3.6 degrees in the frame. If no
            // pivot was set it coincides with the object, and the path stays straight.
            _refPoint += step;
            if (transform->GetParent() != nullptr) {
                transform->SetPosition(_curPos + step);
                transform->RotateAround(_refPoint, engine::kUp, colliderData.angle * dt);
            } else {
                // At the root the turn about the pivot is written once, as RotateAround would
                // leave it; the heading below replaces its rotation unless the object ends.
                const engine::Quaternion turn =
                    glm::angleAxis(glm::radians(colliderData.angle * dt), engine::SafeNormalize(engine::kUp));
                const Vector3 moved = _curPos + step;
                transform->SetPosition(_refPoint + turn * (moved - _refPoint));
                if (!(transform->GetLocalPosition().y > 0.0f))
                    transform->SetRotation(turn * transform->GetRotation());
            }
            const Vector3 p = WorldPosition(*transform);
            if (p.y > 0.0f) {
                // The heading comes from the distance really moved, not from dir: dir only
                // describes the pivot's path.
                transform->SetForward(engine::SafeNormalize(p - _curPos));
                return false;
            }
            EndOnGround();
            return true;
        }
        case MoveTypeEnum::Tracking:
        case MoveTypeEnum::Tracking_Flat: {
            UpdateHoming();
            Vector3 p = _curPos + dir * _curSpeed * dt;
            // Kept at melee height or above, so a tracking object does not end on the ground as
            // the linear kinds do; a hit or its lifetime ends it.
            p.y = std::max(p.y, RHitObjectManager::MELEE_HEIGHT);
            transform->SetPosition(p);
            return false;
        }
        case MoveTypeEnum::Projectile:
            return UpdateProjectile(dt);
        default:
            // Still objects and swings move only with their parent.
            return false;
    }
}

// Keeps the present target while it is alive and active, and otherwise takes the nearest living
// enemy to the given point. With always set it searches even when the target is still good. A
// search that finds nothing stores null and returns it, so callers must test the result.
RUnit* RHitObject::AcquireTrackUnit(const Vector3& from, bool always) {
    RUnit* unit = GetTrackUnit();
    if (unit != nullptr && (unit->unitState.isDead || !unit->GetObject().ActiveInHierarchy())) unit = nullptr;
    if (unit == nullptr || always) {
        unit = RUnitManager::GetNearestAliveEnemy(clanType, from);
        SetTrackUnit(unit);
    }
    return unit;
}

void RHitObject::UpdateHoming() {
    RUnit* unit = AcquireTrackUnit(_curPos, false);
    if (unit == nullptr) return;
    const bool flat = colliderData.moveType == MoveTypeEnum::Tracking_Flat;
    // A flat tracker ignores a target in the air and keeps its heading, but does not drop the
    // target: it turns again once the unit lands.
    if (flat && !unit->IsOnGround()) return;
    Vector3 aim = unit->GetTransform().GetPosition();
    // Using its own height leaves the flat aim without a vertical part.
    aim.y = flat ? _curPos.y : std::max(aim.y, RHitObjectManager::STANDARD_HEIGHT);
    // Once a frame, so the turn rate follows the frame rate.
    const float share = SafeRatio(0.02f, trackingLevel);
    // A trackingLevel of 0.1 turns the heading by a share of 0.2, 0.02 or a smaller positive level
    // turns it fully, and 0 not at all. Blending two unit vectors gives a shorter one, so the
    // result is normalised again; otherwise the object would slow down in turns.
    dir = engine::SafeNormalize(engine::LerpClamped(dir, engine::SafeNormalize(aim - _curPos), share));
    SetForward(dir);
}

// Flies an arc whose height depends on the ground distance still to go, not on time. Landing is
// noticed when that distance grows from one frame to the next. Returns true when the flight has
// ended.
bool RHitObject::UpdateProjectile(float dt) {
    const float D = glm::distance(firePos, _targetPos);
    const Vector3 q = _curPos + dir * _curSpeed * dt;
    // The arc's height is left out here: counted in, the climb after launch could look like moving
    // away from the target.
    const float d = glm::distance(Flat(q), _targetPos);
    // If 0.3 was left in the last frame and 0.5 is left now, the target lies behind. The step
    // itself is not applied: a landing snaps to the target, and a bounce starts from the current
    // position.
    if (d > _preDistanceToTarget) {
        // Past the landing point.
        if (bounce <= 0) {
            OnProjectileHitGround();
            return true;
        }
        --bounce;
        firePos = _curPos;
        SetTargetPos(_curPos + dir * _curSpeed * 0.3f);
        peakControl = 0.5f;
        // The new landing point is farther away than the small distance last stored, so without
        // this reset the hop would end in its first frame.
        _preDistanceToTarget = std::numeric_limits<float>::max();
        speed *= 0.4f;
        return false;
    }
    // For two ground points 10 apart the height is 10 halfway and 0 at both ends; a peakControl of
    // 0.5 halves the top to 5. When firePos and target coincide the ratio is 0 and so is the
    // height.
    const float height = D * std::sin(SafeRatio(d, D) * kArcPi) * peakControl;
    SetPosition(Vector3(q.x, height, q.z));
    _preDistanceToTarget = d;
    return false;
}

void RHitObject::OnProjectileHitGround() {
    if (_finished) return;
    _finished = true;
    const Vector3 landing = GetTargetPos();
    // The last step stopped short of the target or near it, so the object is put on the exact
    // point before sub items and effects read its position.
    SetPosition(landing);
    // Sub items come first: an object that has both a sub item type and a unit type makes only the
    // sub items.
    if (colliderData.subItemType != 0) {
        RHitObjectManager::SubHitObject(*this);
    } else if (colliderData.unitType != 0) {
        // The place is corrected by the map boundary before the unit is made, since a throw can be
        // aimed outside it.
        const Vector3 at = MapBoundary::FixGroundPosition(Vector3(landing.x, 0.0f, landing.z));
        engine::SceneObject* made = RUnitManager::CreateNPC(clanType, colliderData.unitType, at);
        if (made != nullptr && colliderData.unitType == kFlowieType)
            if (auto* flowie = made->GetComponent<Flowie>(); flowie != nullptr) flowie->SetGrow();
    }
    OnDestroy();
    PlayHitSound();
}

// With the ring equipped, the yoyo is pulled toward its target by a force on its rigidbody rather
// than by changing dir. The counterattack at the end runs with or without the ring, and also when
// there is no target.
void RHitObject::UpdateYoyo() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero != nullptr && hero->CheckEquipment(kHomingRing) > 0) {
        RUnit* unit = AcquireTrackUnit(_curPos, false);
        engine::SceneObject* object = GetObject();
        engine::Rigidbody* body = object != nullptr ? object->GetComponent<engine::Rigidbody>() : nullptr;
        if (unit != nullptr && body != nullptr) {
            const Vector3 to = engine::SafeNormalize(unit->GetTransform().GetPosition() - _curPos);
            body->AddForce(to * 30.0f, engine::ForceMode::Acceleration);
        }
    }
    RHitObjectManager::YoyoCounterAttack(*this);
}

// Landing counts as a burst, so the sub items are made.
void RHitObject::EndOnGround() {
    Finish(true);
}

// Common end for landings and hits; the first call wins. Callers pass false when the object has
// merely used up its targets, and no sub items are made then. Those are made before OnDestroy
// raises the despawn flag.
void RHitObject::Finish(bool withSubItems) {
    if (_finished) return;
    _finished = true;
    if (withSubItems && colliderData.subItemType != 0) RHitObjectManager::SubHitObject(*this);
    OnDestroy();
    PlayHitSound();
}

// --- collision -------------------------------------------------------------------------------------

void RHitObject::CheckCollision(float dt) {
    // One buffer for every object's cast; a cast made while another object is still taking its
    // hits from it (as from a unit's BeCollide) gets one of its own.
    std::unique_ptr<HitBuffer> nested;
    HitBuffer* hits = &RHitObjectManager::SharedHits();
    if (RHitObjectManager::TakingHits() == hits) {
        nested = std::make_unique<HitBuffer>();
        hits = nested.get();
    }
    const std::uint32_t mask = RHitObjectManager::UnitLayerMask();
    // Equals the length of this frame's straight step, slowdown included, so a fast shot does not
    // skip over a thin target.
    const float length = _curSpeed * dt;
    int count = 0;
    switch (colliderData.colliderType) {
        case ColliderTypeEnum::Sphere:
            // A sphere without a radius takes no part in collisions. A Fixed one is tested on the
            // spot, with length 0, because it does not move even if it has a speed.
            if (colliderData.radius == 0.0f) return;
            count = engine::Physics::SphereCast(_curPos, colliderData.radius, dir, *hits,
                                                colliderData.moveType == MoveTypeEnum::Fixed ? 0.0f : length,
                                                mask);
            break;
        case ColliderTypeEnum::Cube: {
            const engine::Transform* transform = GetTransform();
            count = engine::Physics::BoxCast(
                _curPos, colliderData.size, dir, *hits,
                transform != nullptr ? transform->GetRotation() : engine::Quaternion(), length, mask);
            break;
        }
        case ColliderTypeEnum::Sector:
            // Runs ahead of the cast and does not depend on it finding anything. The cast then
            // covers the full sphere; OneTimeHit cuts it down to the sector's angle.
            if (IsHeroOwned()) RHitObjectManager::CounterAttack(*this);
            count = engine::Physics::SphereCast(_curPos, colliderData.radius, dir, *hits, length, mask);
            break;
        case ColliderTypeEnum::Beam: {
            BeamController* beam = beamController.Get();
            if (beam == nullptr) return;
            // Either value lets the beam seek a target, searching from its far end. A
            // trackingLevel hands the point to the beam controller as trackPos; with only an
            // angle, dir is turned straight at the target in one frame.
            if (trackingLevel > 0.0f || colliderData.angle > 0.0f) {
                // A bound beam looks again every frame.
                RUnit* unit = AcquireTrackUnit(beam->EndEffectPosition(),
                                               colliderData.moveType == MoveTypeEnum::Binding);
                if (unit != nullptr) {
                    Vector3 aim = unit->GetTransform().GetPosition();
                    aim.y = std::max(aim.y, RHitObjectManager::MELEE_HEIGHT);
                    if (trackingLevel > 0.0f) {
                        beam->trackPos = aim;
                    } else {
                        dir = engine::SafeNormalize(aim - _curPos);
                    }
                } else {
                    // Clears the aim, so the place of a target that is gone does not linger.
                    beam->trackPos = Vector3(0.0f);
                }
            }
            count = beam->Cast(*hits);
            break;
        }
        default:
            return;
    }
    // Recorded before the test for zero, so that the manager's total also falls when a cast finds
    // nothing.
    SetHitTargetNum(count);
    if (_hitTargetNum <= 0) return;
    // Marks the buffer as in use until OnHit returns. A cast set off by one of these hits sees the
    // mark and takes its own buffer instead of overwriting the results still being read.
    const TakingScope taking(RHitObjectManager::TakingHits(), *hits);
    OnHit();
}

void RHitObject::OnHit() {
    // Only inside a cast: its results are kept nowhere else.
    const HitBuffer* hits = RHitObjectManager::TakingHits();
    if (hits == nullptr) return;
    if (IsKeepHit()) {
        KeepHit(*hits);
    } else {
        OneTimeHit(*hits);
    }
}

// Hits a unit when it is first found and lists it with the time. The entry bars further hits until
// UpdateContinuousCollisionList removes it: with an attackSpeed of 0.5, a unit hit at 2.0 can be
// hit again from 2.5 on.
void RHitObject::KeepHit(const HitBuffer& hits) {
    const float now = Now();
    // Only a hit runs code that may make or end units: the serial is read again after each.
    std::uint32_t serial = RUnit::OwnerSerial();
    for (int i = 0; i < _hitTargetNum; ++i) {
        // Most results are units hit a moment ago: each of the tests below only refuses, so a unit
        // found in the list is refused whatever the others would say. The list is searched before
        // the collider's life is read: a kept collider that has gone since is refused either way.
        const engine::Collider* seen = hits[static_cast<std::size_t>(i)].collider.Peek();
        if (seen == nullptr || IsRepeatedThrough(seen, serial)) continue;
        engine::Collider* collider = hits[static_cast<std::size_t>(i)].GetCollider();
        if (collider == nullptr) continue;
        RUnit* unit = RUnit::FromCollider(collider);
        if (unit == nullptr || unit->unitState.isInvincible || unit->unitState.isDead) continue;
        if (targetClanType != Clan::All && unit->clanType != targetClanType) continue;
        const std::int32_t id = unit->ID;
        const auto entry = std::find_if(_hitDict.begin(), _hitDict.end(),
                                        [id](const RepeatedHit& e) { return e.unitID == id; });
        // Reached for instance when a unit has two colliders and the cast finds the other one. The
        // unit is not hit again; the entry just learns the collider it was found through.
        if (entry != _hitDict.end()) {
            // Through this collider from now on, until an owner changes.
            entry->collider = collider;
            entry->unit = unit;
            continue;
        }
        // A time earlier than the last entry's breaks the ascending order that the quick expiry
        // relies on, so the list falls back to the full pass until OnCreate.
        if (!_hitDict.empty() && now < _hitDict.back().time) _hitDictInOrder = false;
        // Listed before BeCollide, so a further hit pass started from inside that call already
        // finds the unit barred. The result of BeCollide is not asked for here: the hit counts
        // either way.
        _hitDict.push_back({collider, unit, id, now});
        unit->BeCollide(this, collider);
        ++_hitCount;
        // The collider may be gone after the hit.
        SpawnAtCollider(_hitEffectName, hits[static_cast<std::size_t>(i)].GetCollider(), *unit);
        PlayHitSound();
        serial = RUnit::OwnerSerial();
    }
}

// Hits a unit at most once per life, by keeping the ids of accepted hits in _lastCol. The order of
// the tests matters: clan first, then the burst, then the sector angle, and only then BeCollide,
// which may itself refuse the hit.
void RHitObject::OneTimeHit(const HitBuffer& hits) {
    const bool isBeam = colliderData.colliderType == ColliderTypeEnum::Beam;
    for (int i = 0; i < _hitTargetNum; ++i) {
        engine::Collider* collider = hits[static_cast<std::size_t>(i)].GetCollider();
        if (collider == nullptr) continue;
        RUnit* unit = RUnit::FromCollider(collider);
        if (unit == nullptr || unit->unitState.isInvincible || unit->unitState.isDead) continue;
        const std::int32_t id = unit->ID;
        if (std::find(_lastCol.begin(), _lastCol.end(), id) != _lastCol.end()) continue;
        // With All as the target, neither the owner test nor the clan test applies.
        if (targetClanType != Clan::All) {
            if (ownerUID == id) continue;
            if (unit->clanType != targetClanType) {
                if (unit->RUnitType == kTouchedByMeleeType && colliderData.moveType == MoveTypeEnum::Melee)
                    unit->BeCollide(this, nullptr);
                continue;
            }
        }
        // A shot that splits bursts on its first target, whatever the target makes of the hit.
        if (colliderData.subItemType != 0 && bounce <= 0) {
            unit->BeCollide(this, collider);
            Finish(true);
            return;
        }
        if (colliderData.colliderType == ColliderTypeEnum::Sector) {
            // Height is dropped on both sides, so only the direction on the ground counts. An
            // angle of 90 accepts units up to 45 degrees to either side of dir.
            const Vector3 to = Flat(unit->GetTransform().GetPosition() - GetPosition());
            if (engine::Angle(Flat(dir), to) > colliderData.angle / 2.0f) continue;
        }
        // A refused hit is not listed and uses up no target, so the same unit is tried again if a
        // later cast finds it.
        if (!unit->BeCollide(this, collider)) continue;
        // The collider may be gone after the hit.
        collider = hits[static_cast<std::size_t>(i)].GetCollider();

        // Compares enum numbers: Melee and the kinds numbered above it show a blade hit, while
        // those below can ricochet. A new movement kind falls on one side by its number alone.
        if (static_cast<std::int32_t>(colliderData.moveType) >=
            static_cast<std::int32_t>(MoveTypeEnum::Melee)) {
            const char* effect = IsSwingWithCost(hitObjectType) ? kMissEffect : kMeleeHitEffect;
            if (engine::ParticleSystem* particle = SpawnAtCollider(effect, collider, *unit);
                particle != nullptr)
                RRenderUtils::SetColor(
                    particle, ElementColor(*this, {1.0f, 0.38f, 0.0f, 1.0f}, {0.3f, 0.5f, 1.0f, 1.0f},
                                           {0.5f, 1.0f, 0.3f, 1.0f}));
            if (colliderData.moveType == MoveTypeEnum::Melee) engine::AudioManager::PlaySound(kSwordSound);
        } else if (bounce > 0 && !isBeam) {
            // A ricochet turns the shot 20 to 90 degrees to a random side and spends one bounce.
            // With sub items it also splits here: a bounce of 2 gives two splitting ricochets, and
            // the third hit bursts it, unless targetCount ends it sooner.
            --bounce;
            const float turn = engine::Random::Range(20.0f, 90.0f);
            dir = TurnAboutUp(dir, engine::Random::Range(0, 2) == 0 ? -turn : turn);
            SetForward(dir);
            if (colliderData.subItemType != 0) {
                RHitObjectManager::SubHitObject(*this);
                PlayHitSound();
            }
            PlayHitEffect();
        }
        if (hitObjectType == kSwordShotType) {
            SpawnAtCollider(kMeleeHitEffect, collider, *unit);
            engine::AudioManager::PlaySound(kSwordSound);
        }

        _lastCol.push_back(id);
        ++_hitCount;
        // Stone towers are counted apart so that they do not use up targets. With a targetCount of
        // 2, hitting a unit, a tower and another unit gives 3 - 1 = 2, and the object ends at the
        // second unit. Beams are not ended by this count.
        if (unit->RUnitType == RUnitManager::kStoneTowerType) ++_towerHitCount;
        if (colliderData.targetCount != 0 && _hitCount - _towerHitCount >= colliderData.targetCount &&
            !isBeam && unit->RUnitType != RUnitManager::kStoneTowerType) {
            Finish(false);
            return;
        }
    }
}

// Drops the entries whose interval is over. At time 3.0 with an attackSpeed of 0.5, an entry from
// 2.4 goes and one from 2.6 stays.
void RHitObject::UpdateContinuousCollisionList() {
    const float now = Now();
    const auto expired = [now, this](const RepeatedHit& e) { return now - e.time >= attackSpeed; };
    if (!_hitDictInOrder) {
        // One pass: a unit has one entry at most, and the order of the rest stays.
        std::erase_if(_hitDict, expired);
        return;
    }
    // The later an entry, the less time has passed since: the expired ones lead the list, and in
    // most frames the first is still running.
    const auto firstKept = std::find_if_not(_hitDict.begin(), _hitDict.end(), expired);
    if (firstKept != _hitDict.begin()) _hitDict.erase(_hitDict.begin(), firstKept);
}

// A shortcut that avoids asking the collider for its unit. True is a firm refusal; false only
// means not known this way, and KeepHit then goes on to the search by unit id.
bool RHitObject::IsRepeatedThrough(const engine::Collider* collider, std::uint32_t serial) {
    // A kept collider names the unit FromCollider gave for it until an owner changes or a unit
    // goes; then every kept one is forgotten, and the next results ask their colliders again.
    if (_hitDictSerial != serial) {
        for (RepeatedHit& e : _hitDict) {
            e.collider = nullptr;
            e.unit = nullptr;
        }
        _hitDictSerial = serial;
        // All remembered colliders were just cleared, so no entry could match.
        return false;
    }
    // The unit lives (it has not gone since), so its id can be read: an id given afresh without a
    // new Initialize is not the one listed.
    for (const RepeatedHit& e : _hitDict)
        if (e.collider == collider && e.unit->ID == e.unitID) return true;
    return false;
}

engine::ParticleSystem* RHitObject::SpawnAtCollider(const std::string& name, const engine::Collider* collider,
                                                    const RUnit& unit) const {
    if (name.empty()) return nullptr;
    // The point of the collider nearest to the object, so the effect sits on the side that was
    // struck. Without a collider it falls back to the unit's own position.
    const Vector3 at =
        collider != nullptr ? collider->ClosestPoint(GetPosition()) : unit.GetTransform().GetPosition();
    return RRenderUtils::SpawnParticle(name, true, nullptr, true, at, false);
}

// --- life ------------------------------------------------------------------------------------------

void RHitObject::OnDestroy() {
    const MoveTypeEnum move = colliderData.moveType;
    // A hero's Binding and Special objects are not ended by lifetime or hits; MarkDespawn is the
    // way to end them. This test comes first, so they show no hit effect either.
    if (IsHeroOwned() && (move == MoveTypeEnum::Binding || move == MoveTypeEnum::Special)) return;
    if (_despawnFlag) return;
    if (colliderData.colliderType != ColliderTypeEnum::Beam) PlayHitEffect();
    RaiseDespawn();
}

// Ends the object without a hit effect, sound or sub items, and without the exception OnDestroy
// makes for the hero's objects.
void RHitObject::MarkDespawn() {
    RaiseDespawn();
}

void RHitObject::SetHitTargetNum(int count) {
    // The manager gets the difference, not the new count: going from 3 results to 5 reports 2, and
    // back to 0 reports -5. An unlisted object has no share in the total.
    if (_listSerial != 0) RHitObjectManager::ResultsChanged(count - _hitTargetNum);
    _hitTargetNum = count;
}

void RHitObject::RaiseDespawn() {
    // Repeated calls stop here, so the manager is told about an object once per life.
    if (_despawnFlag) return;
    _despawnFlag = true;
    // Only a listed object is named: one flagged while unlisted is named when it is listed.
    if (_listSerial != 0) RHitObjectManager::Flagged(*this);
}

bool RHitObject::IsInUse() const {
    const engine::SceneObject* object = _sceneObject.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

// Starts the duration again. _finished is left as it is, so end effects that have already run do
// not run a second time.
void RHitObject::ResetSpawnTime() {
    _spawnTime = Now();
}

void RHitObject::SetCounterAttackTimer() {
    _counterAttackTimer = Now();
}

// False while there is no hero, so the special cases for the hero's objects then drop out.
bool RHitObject::IsHeroOwned() const {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && ownerUID == hero->ID;
}

// --- effects ---------------------------------------------------------------------------------------

void RHitObject::PlayHitEffect() {
    const Vector3 at = GetPosition();
    if (!_hitEffectName.empty()) {
        if (engine::ParticleSystem* particle =
                RRenderUtils::SpawnParticle(_hitEffectName, true, nullptr, true, at, false);
            particle != nullptr) {
            engine::Transform& t = particle->GetTransform();
            // The two scales multiply: an effect scale of 2 on an object scaled 1.5 gives 3.
            // Values of 1 or less are skipped, so an effect is enlarged but not shrunk here.
            if (_hitEffectScale > 1.0f) t.SetLocalScale(Vector3(_hitEffectScale));
            if (const engine::Transform* own = GetTransform();
                own != nullptr && own->GetLocalScale().x > 1.0f)
                t.SetLocalScale(t.GetLocalScale() * own->GetLocalScale().x);
        }
    }
    if (const char* trap = RHitObjectEffects::HitTrapEffect(hitObjectType); trap != nullptr)
        RRenderUtils::SpawnParticle(trap, true, nullptr, true, at, false);
}

void RHitObject::PlayHitSound() {
    if (!_hitSoundName.empty()) engine::AudioManager::PlaySound(_hitSoundName);
}

void RHitObject::PlayMeleeEffect() {
    engine::SceneObject* arc = RSpawnPool::Spawn(kSwingEffect, nullptr, true, firePos, false);
    if (arc == nullptr) return;
    engine::Transform& t = arc->GetTransform();
    t.SetForward(dir);
    t.Rotate(Vector3(0.0f, -90.0f, 0.0f));
    // The arc is drawn from the collider's own radius and angle, so what the player sees matches
    // the sector that is tested for hits.
    if (auto* knife = arc->GetComponent<KnifeLight>(); knife != nullptr)
        knife->Hit(colliderData.radius, colliderData.angle,
                   ElementColor(*this, {1.0f, 0.1f, 0.1f, 1.0f}, {0.0f, 0.8f, 0.8f, 1.0f},
                                {0.2f, 0.8f, 0.2f, 1.0f}));
}

void RHitObject::SmokeArea(const char* effect) {
    engine::ParticleSystem* smoke = RRenderUtils::SpawnParticle(
        effect, false, nullptr, true, GetPosition() + Vector3(0.0f, 1.0f, 0.0f), false);
    if (smoke == nullptr) return;
    // The smoke outlives the object: it stops when the area ends and leaves 7 s later. The
    // sequence belongs to the effect, so the pool ends it when the effect goes back early.
    const PooledRef<engine::ParticleSystem> held(smoke);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // With a duration of 5 the smoke stops at 5 s and is given back at 12 s. The callbacks hold a
    // pooled reference rather than a raw pointer, because the effect may be gone by then.
    sequence.AppendInterval(duration)
        .AppendCallback([held] {
            if (engine::ParticleSystem* p = held.Get(); p != nullptr) p->Stop();
        })
        .AppendInterval(7.0f)
        .AppendCallback([held] {
            if (engine::ParticleSystem* p = held.Get(); p != nullptr) RRenderUtils::DespawnParticle(p);
        });
    sequence.SetTarget(smoke);
}

// Spawned under the object's transform at offset zero, so it travels along; the other start
// effects have no parent and stay where they began.
void RHitObject::AttachedTornado(const char* effect) {
    RRenderUtils::SpawnParticle(effect, true, GetTransform(), true, Vector3(0.0f), true, true,
                                Vector3(-90.0f, 0.0f, 0.0f), true, Vector3(1.5f), true);
}

void RHitObject::SpiritBlast(const char* effect) {
    RRenderUtils::SpawnParticle(effect, true, nullptr, true, GetPosition() + Vector3(0.0f, 1.0f, 0.0f), false,
                                true, Vector3(0.0f), true, Vector3(2.5f), true);
}

void RHitObject::SpiritTrap(const char* effect) {
    RRenderUtils::SpawnParticle(effect, true, nullptr, true, GetPosition(), false);
}

// The number repeats the case in Init that selects this method, and the same holds for the methods
// below: a change to one side has to be made on the other.
void RHitObject::IllushroomTrap() {
    SmokeArea(RHitObjectEffects::StartEffectOf(5070).effect);
}
void RHitObject::ForestQueenSmokeArea() {
    SmokeArea(RHitObjectEffects::StartEffectOf(100002).effect);
}
void RHitObject::DarkGuardTornado() {
    AttachedTornado(RHitObjectEffects::StartEffectOf(5112).effect);
}
void RHitObject::DarkGuardTornadoFire() {
    AttachedTornado(RHitObjectEffects::StartEffectOf(5113).effect);
}
void RHitObject::DarkGuardTornadoIce() {
    AttachedTornado(RHitObjectEffects::StartEffectOf(5114).effect);
}
void RHitObject::DarkGuardTornadoElec() {
    AttachedTornado(RHitObjectEffects::StartEffectOf(5115).effect);
}
void RHitObject::ElementalSpiritBlastFire() {
    SpiritBlast(RHitObjectEffects::StartEffectOf(8005).effect);
}
void RHitObject::ElementalSpiritBlastIce() {
    SpiritBlast(RHitObjectEffects::StartEffectOf(8006).effect);
}
void RHitObject::ElementalSpiritBlastElectric() {
    SpiritBlast(RHitObjectEffects::StartEffectOf(8007).effect);
}
void RHitObject::FireSpiritTrap() {
    SpiritTrap(RHitObjectEffects::StartEffectOf(8020).effect);
}
void RHitObject::IceSpiritTrap() {
    SpiritTrap(RHitObjectEffects::StartEffectOf(8021).effect);
}
void RHitObject::ElecSpiritTrap() {
    SpiritTrap(RHitObjectEffects::StartEffectOf(8022).effect);
}

// --- predicates --------------------------------------------------------------------------------------

bool RHitObject::IsTouchOrTrap() const {
    // Lives longer than 0.2 and is not used up by a single target: a targetCount of 0 or 2
    // qualifies, 1 does not.
    return duration > 0.2f && (colliderData.targetCount == 0 || colliderData.targetCount > 1);
}

// A motionless sphere with knockback that can hit several units. One without a limit, with a
// targetCount of 0, does not count.
bool RHitObject::IsBomb() const {
    return colliderData.targetCount > 1 && speed == 0.0f && knockback > 1.0f &&
           colliderData.colliderType == ColliderTypeEnum::Sphere;
}

// Rests on the numbers of the enum, as does IsFlyingBullet below; the two differ only at 30, which
// is a flying bullet but cannot be accelerated.
bool RHitObject::IsAcceleratable() const {
    const auto m = static_cast<std::int32_t>(colliderData.moveType);
    return m >= 10 && m <= 29;
}

bool RHitObject::IsFlyingBullet() const {
    const auto m = static_cast<std::int32_t>(colliderData.moveType);
    return m >= 10 && m <= 30;
}

// --- motion helpers ----------------------------------------------------------------------------------

void RHitObject::ReverseProjectileDirection() {
    const Vector3 launch = firePos;
    firePos = GetTargetPos();
    SetTargetPos(Vector3(launch.x, 0.0f, launch.z));
    peakControl = 1.0f;
    dir = -dir;
    _preDistanceToTarget = std::numeric_limits<float>::max();
}

// d is the cosine between the shot and the unit's motion. Running straight ahead at 6 adds 3
// knockback, 6 speed and 1 damage; at 60 degrees to the side it adds half of each. Moving sideways
// or backwards changes nothing.
void RHitObject::AffectsByUnitSpeed(RUnit& unit) {
    const Vector3 v = unit.GetVelocity();
    const float d = glm::dot(dir, engine::SafeNormalize(v));
    if (d <= 0.0f) return;
    knockback += 3.0f * d;
    speed += glm::length(v) * d;
    attackDamage += d;
}

// --- the scene object --------------------------------------------------------------------------------

engine::Transform* RHitObject::GetTransform() const {
    engine::SceneObject* object = _sceneObject.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

Vector3 RHitObject::GetPosition() const {
    const engine::Transform* transform = GetTransform();
    return transform != nullptr ? WorldPosition(*transform) : Vector3(0.0f);
}

void RHitObject::SetPosition(const Vector3& position) {
    if (engine::Transform* transform = GetTransform(); transform != nullptr) transform->SetPosition(position);
}

void RHitObject::SetForward(const Vector3& forward) {
    if (engine::Transform* transform = GetTransform(); transform != nullptr) transform->SetForward(forward);
}

// The id is compared as well as the reference: a unit that has since been given another id no
// longer counts as the target.
RUnit* RHitObject::GetTrackUnit() const {
    RUnit* unit = _trackUnit.Get();
    return unit != nullptr && unit->ID == _trackUnitID ? unit : nullptr;
}

void RHitObject::SetTrackUnit(RUnit* unit) {
    if (unit == _trackUnit.Get()) {
        // For the same unit the id is still refreshed, since it may have changed since the unit
        // was stored.
        _trackUnitID = unit != nullptr ? unit->ID : 0;
        return;
    }
    _trackUnit = unit;
    _trackUnitID = unit != nullptr ? unit->ID : 0;
}

void RHitObject::SetTargetPos(const Vector3& position) {
    _targetPos = position;
    _targetPosSet = true;
    // Any new target restores the full arc, so a caller that wants a lower hop sets peakControl
    // after this call.
    peakControl = 1.0f;
}

void RHitObject::SetRefPoint(const Vector3& position) {
    _refPoint = position;
    // Keeps RUpdate from replacing the pivot with the object's own position in its first frame.
    _refPointSet = true;
}

}  // namespace Ruvan
