/*
 * Runs what units have in common: health, elemental debuffs, pushes, height, material colours,
 * lighting and the way a corpse disappears. Initialize must come first, since it finds the
 * property ids, body and colliders the rest relies on. DealDamage and Knockback only set health,
 * timers and forces; RUnitUpdate then counts the debuffs and flashes down, and RUnitFixedUpdate
 * turns velocity and force into body movement. A dead unit is handled by RDeadUnitUpdate, which
 * ends by raising _despawnFlag. Colour changes go through SetEmission, which skips a write when
 * the colour is already shown.
 */
#include "units/unit/RUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/Random.h"
#include "framework/data/RUnitDataData.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "screens/effects/LightData.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using engine::Vector4;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;

struct State {
    // Process-long: moves on at every Initialize and every unit destroyed (OwnerSerial). The
    // hit-object manager's state, which owns every hit object that keeps an answer, goes with it
    // in a reset.
    std::uint32_t ownerSerial = 0;
};
RManagerState<State> state("RUnit");

// Marks _startColor as not read yet: Initialize takes the material's colour only while it equals
// this.
constexpr engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// w is 0 because these vectors are directions, not points.
Vector4 Direction(const Vector3& v) {
    return Vector4(v, 0.0f);
}

// a / b, or 0 when b is 0.
float SafeRatio(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

// --- virtual operations -----------------------------------------------------------------------------

float RUnit::GetHP() {
    return _HP;
}

// The cap is applied here, but there is no floor, so health can go below 0. With a maximum of 100,
// a value of 120 is stored as 100, while 0.005 already counts as death. isDead keeps a dead unit
// from dying again.
void RUnit::SetHP(float value) {
    _HP = std::min(value, _maxHP);
    if (_HP <= 0.01f && !unitState.isDead) Die();
}

float RUnit::GetMaxHP() {
    return _maxHP;
}

// Current health isn't touched; a lower maximum takes effect at the next SetHP.
void RUnit::SetMaxHP(float value) {
    _maxHP = value;
}

float RUnit::GetExHP() {
    return _exHP;
}

void RUnit::SetExHP(float value) {
    _exHP = value;
}

float RUnit::GetSpeed() {
    return _speed;
}

void RUnit::SetSpeed(float value) {
    _speed = value;
}

float RUnit::GetRunSpeed() {
    return _runSpeed;
}

void RUnit::SetRunSpeed(float value) {
    _runSpeed = value;
}

float RUnit::GetDamage() {
    return _damage;
}

void RUnit::SetDamage(float value) {
    _damage = value;
}

float RUnit::GetAttackRate() {
    return _attackRate;
}

void RUnit::SetAttackRate(float value) {
    _attackRate = value;
}

float RUnit::GetWeight() {
    return _weight * _weightMultiplier;
}

// Only stored: the body's mass follows at the next Initialize or SetWeightMultiplier.
void RUnit::SetWeight(float value) {
    _weight = value;
}

float RUnit::GetLastAttacktime() {
    return _lastAttackTime;
}

void RUnit::SetLastAttacktime(float value) {
    _lastAttackTime = value;
}

void RUnit::DieCallback() {
    _dieCallbackDone = true;
}

void RUnit::OnDestroy() {
    // The instances destroyed below carried the last colour, so it no longer counts as shown.
    _emissionKnown = false;
    for (const auto& mesh : meshList)
        if (engine::Renderer* renderer = mesh.Get(); renderer != nullptr)
            renderer->DestroyMaterialInstances();
}

// A caller that keeps an answer from FromCollider can keep this number beside it. While the number
// is unchanged, no unit has been initialized or destroyed since.
std::uint32_t RUnit::OwnerSerial() {
    return state->ownerSerial;
}

RUnit::~RUnit() {
    // Its colliders' answers go with it: whoever kept them asks again.
    ++state->ownerSerial;
}

void RUnit::Initialize(const RUnitDataData& row) {
    // Parsed first because the other Initialize reads unitFlag to build the unit state.
    unitFlag = RUnitDataData::ParseUnitFlag(row.UnitFlag);
    Initialize();
}

// Can run again on a used unit: it returns effects still attached, clears debuffs and resistances,
// and puts movement and death fields back to their start values.
void RUnit::Initialize() {
    fireDebuff = iceDebuff = elecDebuff = 0.0f;
    _lastFireDamageTime = 0.0f;
    fireResist = iceResist = elecResist = 0.0f;
    unitState = RUnitState(RUnitManager::IsPhantom(unitFlag));
    ReturnEffect(_fireEffect);
    ReturnEffect(_iceEffect);
    ReturnEffect(_elecEffect);
    _isMeshShadow = false;
    _isCustomLight = false;
    // The materials are set afresh below: the next emission is written whatever it is.
    _emissionKnown = false;

    // The first mesh decides for the whole unit: its material picks the emission property, and
    // without one the id is -1 and SetEmission does nothing. Without a first material this whole
    // block is skipped, so the light and shadow flags stay false.
    engine::Renderer* first = meshList.empty() ? nullptr : meshList.front().Get();
    if (first != nullptr && first->GetMaterial(0) != nullptr) {
        const auto m0 = first->GetMaterial(0);
        _emissionPropID = m0->HasProperty("_EmissionColor") ? engine::ShaderProperty::ToId("_EmissionColor")
                          : m0->HasProperty("_InnerColor")  ? engine::ShaderProperty::ToId("_InnerColor")
                                                            : -1;
        if (m0->HasProperty("_SecondLightDir")) {
            _isCustomLight = true;
            _lightDirPropID = engine::ShaderProperty::ToId("_SecondLightDir");
            _lightIntensityPropID = engine::ShaderProperty::ToId("_SecondLightBrightness");
            _lightColorPropID = engine::ShaderProperty::ToId("_SecondLightColor");
            _mainLightIntensityPropID = engine::ShaderProperty::ToId("_MainLightBrightness");
            m0->SetVector(_lightDirPropID, Direction(_defaultLightDir));
            m0->SetFloat(_lightIntensityPropID, _defaultLightIntensity);
            m0->SetColor(_lightColorPropID, _defaultLightColor);
            m0->SetFloat(_mainLightIntensityPropID, _defaultMainLightIntensity);
        }
        // The template's own emission, remembered once per unit object.
        if (_startColor == kMagenta && _emissionPropID >= 0) _startColor = m0->GetColor(_emissionPropID);
        for (const auto& mesh : meshList) {
            engine::Renderer* renderer = mesh.Get();
            if (renderer == nullptr) continue;
            if (const auto material = renderer->GetMaterial(0); material != nullptr) {
                if (_emissionPropID >= 0) material->SetColor(_emissionPropID, _startColor);
                material->EnableKeyword("_EMISSION");
            }
            // The shadow is looked for in the second material slot. One mesh that has it is enough
            // to set _isMeshShadow, so later code checks the slot again on each mesh.
            if (renderer->MaterialCount() < 2) continue;
            const auto shadow = renderer->GetMaterial(1);
            if (shadow == nullptr || !shadow->HasProperty("_ShadowHeight")) continue;
            _isMeshShadow = true;
            _shadowDirPropID = engine::ShaderProperty::ToId("_ShadowDirection");
            _shadowHeightPropID = engine::ShaderProperty::ToId("_ShadowHeight");
            _shadowAlphaPropID = engine::ShaderProperty::ToId("_ShadowAlpha");
            _shadowRangePropID = engine::ShaderProperty::ToId("_ShadowRange");
            shadow->SetVector(_shadowDirPropID, Direction(_defaultShadowDir));
            shadow->SetFloat(_shadowHeightPropID, _defaultShadowHeight);
            shadow->SetFloat(_shadowAlphaPropID, _defaultShadowAlpha);
            shadow->SetFloat(_shadowRangePropID, _defaultShadowRange);
            shadow->SetFloat("_ShadowOffset", shadowOffset);
        }
    }

    // A cast that finds one of these colliders reaches the unit through it, without a search.
    for (engine::Collider* collider : GetObject().GetComponents<engine::Collider>())
        collider->SetOwner<RUnit>(this);
    // Moved on after the owners are set, so an answer kept from before is asked for again.
    ++state->ownerSerial;
    _firstCollider = GetObject().GetComponent<engine::Collider>();
    const auto* capsule = GetObject().GetComponent<engine::CapsuleCollider>();
    _capsuleRadius = capsule != nullptr ? capsule->GetRadius() : 0.0f;
    _rigidbody = GetObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _rigidbody.Get(); body != nullptr) {
        body->SetVelocity(Vector3(0.0f));
        body->SetMass(GetWeight());
        body->SetUseGravity(false);
        // The body moves only along x and z; height is written straight to the transform by
        // SetHeight, which is why y is frozen and gravity is off.
        body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    }

    _velocity = Vector3(0.0f);
    _flashTimer = 0.0f;
    _flashIntensity = 0.4f;
    _force = Vector3(0.0f);
    _forceTimer = 0.0f;
    _isTakeOff = false;
    _isLanding = false;
    _targetHeight = 0.0f;
    _verticalSpeed = 0.0f;
    _isLimitArea = true;
    // No far limit yet: LimitArea lowers this to the depth the unit reaches on its way in.
    _myZMax = std::numeric_limits<float>::max();
    _dieAnimTimer = 0.0f;
    _deadBodyTimer = 0.0f;
    _quickDespawn = false;
    _despawnFlag = false;
    _dieCallbackDone = false;
}

// A corpse goes through stages: the death animation, DieCallback, lying until it rests, then
// sinking until it is gone. With _quickDespawn set it goes right after the callback.
void RUnit::RDeadUnitUpdate() {
    const float dt = engine::Time::DeltaTime();
    _dieAnimTimer -= dt;
    // Initialize leaves the timer at 0, so unless it is set at death the callback comes on the
    // first call.
    if (_dieAnimTimer <= 0.0f) {
        if (!_dieCallbackDone) DieCallback();
        if (_quickDespawn) {
            _despawnFlag = true;
            return;
        }
        _deadBodyTimer += dt;
        const std::vector<engine::Collider*> colliders = GetObject().GetComponents<engine::Collider>();
        engine::Rigidbody* body = _rigidbody.Get();
        // The colliders stay on while a push still moves the corpse, but for no more than about 3
        // s, so one that keeps sliding is let go as well.
        if (body != nullptr && !colliders.empty() &&
            (engine::Approximately(body->GetVelocity(), Vector3(0.0f)) || _deadBodyTimer > 3.0f)) {
            for (engine::Collider* collider : colliders)
                collider->SetEnabled(false);
        }
        // With no colliders at all this is false too, so such a unit starts sinking at once. At 2
        // units a second, going from 0 to the -3 limit below takes 1.5 s.
        const bool anyEnabled = std::any_of(colliders.begin(), colliders.end(),
                                            [](const engine::Collider* c) { return c->IsEnabled(); });
        // A corpse that nothing holds up any more sinks into the ground.
        if (!anyEnabled) SetHeight(Height() - 2.0f * dt);
        if (Height() < 0.0f && _isMeshShadow) {
            // Once the unit is below the ground its shadow height is moved to -1 along with it.
            for (const auto& mesh : meshList) {
                engine::Renderer* renderer = mesh.Get();
                if (renderer == nullptr || renderer->MaterialCount() < 2) continue;
                if (const auto shadow = renderer->GetMaterial(1); shadow != nullptr)
                    shadow->SetFloat(_shadowHeightPropID, -1.0f);
            }
        }
        // The 20 s limit removes a corpse that never gets to sink that far.
        if (Height() < -3.0f || _deadBodyTimer > 20.0f) _despawnFlag = true;
    }
    if (_flashTimer > 0.0f) {
        _flashTimer -= dt;
        if (_flashTimer <= 0.0f) ResetMaterialColor();
    }
}

void RUnit::RUnitUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (fireDebuff > 0.0f) {
        fireDebuff -= dt;
        _lastFireDamageTime += dt;
        if (_lastFireDamageTime >= 1.0f) {
            // Subtracting 1 instead of zeroing keeps the remainder: 1.02 becomes 0.02, so ticks
            // don't drift with the frame rate. Starting from 0, a debuff of 2.5 s burns twice.
            _lastFireDamageTime -= 1.0f;
            const std::int32_t n = RUnitManager::NewGamePlusCount();
            // A first game costs 1 a tick. With a count of 2, a Player unit loses 3 and any other
            // unit 2 times the multiplier.
            std::int32_t amount = 1;
            if (n > 0) {
                amount = clanType == RUnitManager::ClanTypeEnum::Player
                             ? n + 1
                             : n * RUnitManager::NGPHealthMultiplier;
            }
            // Goes through SetHP, so burning can kill; the tick then carries on with the number
            // and the flash.
            SetHP(GetHP() - static_cast<float>(amount));
            if (RUnitManager::showDamageNumber()) {
                RUIManager::ShowFlyPopup(std::to_string(amount), GetTransform().GetPosition(), 8,
                                         Vector3(0.0f), kDamageNumberStyle);
            }
            MeshFlash();
        }
        // The flames wind down over the last second but stay on the unit.
        if (engine::ParticleSystem* fire = _fireEffect.Get();
            fire != nullptr && fire->IsEmitting() && fireDebuff < 1.0f)
            fire->Stop();
    } else if (_fireEffect) {
        ReturnEffect(_fireEffect);
        SetEmission(_startColor);
    }

    if (iceDebuff > 0.0f) {
        iceDebuff -= dt;
    } else if (_iceEffect) {
        ReturnEffect(_iceEffect);
        SetEmission(_startColor);
    }

    if (elecDebuff > 0.0f) {
        elecDebuff -= dt;
    } else if (_elecEffect) {
        ReturnEffect(_elecEffect);
    }

    if (_flashTimer > 0.0f) {
        _flashTimer -= dt;
        // The flash ends in the colour of a debuff that is still running, not necessarily in the
        // unit's own.
        if (_flashTimer <= 0.0f) ResetMaterialColor();
    }

    UpdateLighting();
}

void RUnit::RUnitFixedUpdate() {
    if (_rigidbody) {
        if (!unitState.isDead) {
            MoveLogic();
        } else if (_forceTimer > 0.0f) {
            // The killing blow's push is given once; then the physics moves the corpse.
            MoveLogic();
            _forceTimer = 0.0f;
        }
    }
    // Applied after the movement and to dead units too, so a push can't leave a corpse outside the
    // area.
    if (_isLimitArea && GetObject().ActiveInHierarchy()) {
        if (clanType == RUnitManager::ClanTypeEnum::Player) {
            LimitAreaPlayer();
        } else {
            LimitArea();
        }
    }
}

// The base doesn't handle the collision and says so with false.
bool RUnit::BeCollide(RHitObject* /*hitObject*/, engine::Collider* /*collider*/) {
    return false;
}

bool RUnit::HasDebuff() {
    return fireDebuff > 0.0f || elecDebuff > 0.0f || iceDebuff > 0.0f;
}

void RUnit::ClearAllDebuffs() {
    // Zeroed before ResetMaterialColor, which picks its colour from these values.
    fireDebuff = iceDebuff = elecDebuff = 0.0f;
    ReturnEffect(_fireEffect);
    ReturnEffect(_iceEffect);
    ReturnEffect(_elecEffect);
    ResetMaterialColor();
}

// The flash takes a fire or ice tint while that debuff runs, fire first; otherwise it is white at
// _flashIntensity, 0.4 after Initialize. It lasts 0.1 s, counted down by the update methods.
void RUnit::MeshFlash() {
    if (fireDebuff > 0.0f) {
        SetEmission(Color(1.0f, 0.5f, 0.5f, 1.0f));
    } else if (iceDebuff > 0.0f) {
        SetEmission(Color(0.5f, 0.5f, 1.0f, 1.0f));
    } else {
        SetEmission(engine::kWhite * _flashIntensity);
    }
    _flashTimer = 0.1f;
}

// The base part only restores the colour and leaves isDead alone. While isDead stays unset, each
// further SetHP at or below 0.01 calls Die again.
void RUnit::Die() {
    ResetMaterialColor();
}

void RUnit::LimitArea() {
    Vector3 p = GetTransform().GetPosition();
    p.x = std::clamp(p.x, MapBoundary::MinX, MapBoundary::MaxX);
    // A unit that came in from beyond the far edge never goes back out past the nearest depth it
    // has reached; once inside, the far edge is the limit.
    if (_myZMax > MapBoundary::MaxZ && _myZMax > p.z) _myZMax = std::max(p.z, MapBoundary::MaxZ);
    if (p.z > _myZMax) {
        p.z = _myZMax;
    } else if (p.z < MapBoundary::MinZ) {
        p.z = MapBoundary::MinZ;
    }
    GetTransform().SetPosition(p);
}

// --- non-virtual operations -------------------------------------------------------------------------

RUnit* RUnit::FromCollider(const engine::Collider* collider) {
    // Finds a unit only after its Initialize has set the owner on its colliders.
    return collider != nullptr ? collider->GetOwner<RUnit>() : nullptr;
}

engine::Collider* RUnit::FirstCollider() const {
    // Components are only ever appended and a destroyed one never comes back: while the kept one
    // lives it is still the first.
    if (engine::Collider* kept = _firstCollider.Get(); kept != nullptr && !kept->IsPendingDestroy())
        return kept;
    return GetObject().GetComponent<engine::Collider>();
}

void RUnit::SetWeightMultiplier(float m) {
    _weightMultiplier = m;
    // The mass is written again because physics keeps its own copy of the weight.
    if (engine::Rigidbody* body = _rigidbody.Get(); body != nullptr) body->SetMass(GetWeight());
}

void RUnit::SetVelocity(const Vector3& v) {
    // Movement in depth is 1.2 times faster: (3, 0, 4) becomes (3, 0, 4.8). isInWalking follows
    // any velocity other than zero, so stopping a unit clears it as well.
    _velocity = Vector3(v.x, v.y, 1.2f * v.z);
    unitState.isInWalking = glm::dot(_velocity, _velocity) > 0.0f;
}

// Forces add up, and the fade starts again for the sum. _force holds the full strength; MoveLogic
// applies the fading.
void RUnit::AddForce(const Vector3& f) {
    _force += f;
    _forceTimer = _ForceDuration;
}

void RUnit::Knockback(const RHitObject& hitObject) {
    Vector3 direction = hitObject.dir;
    if (hitObject.IsBomb()) {
        Vector3 away = GetTransform().GetPosition() - hitObject.GetPosition();
        // Flattened before normalizing, so a bomb pushes at full strength even from above or
        // below. The bubble flattens afterwards and loses strength with height: (3, 4, 0) becomes
        // (0.6, 0.8, 0), then (0.6, 0, 0).
        away.y = 0.0f;
        direction = engine::SafeNormalize(away);
    } else if (hitObject.hitObjectType == 20116) {
        // The bubble pushes along the line from it, kept on the ground.
        direction = engine::SafeNormalize(GetTransform().GetPosition() - hitObject.GetPosition());
        direction.y = 0.0f;
    }
    Knockback(direction, hitObject.knockback);
}

void RUnit::Knockback(const Vector3& dir, float knockback) {
    float w = GetWeight();
    // A weight of 0 or less makes the unit immovable; weights between 0 and 1 count as 1.
    if (w <= 0.0f) return;
    w = std::max(w, 1.0f);
    // 1 at weight 30, more for lighter units and less for heavier ones.
    float a = 30.0f / w;
    // Both branches pull the factor towards 1. Weight 60 starts at 0.5 and ends at 30 / 52.5,
    // about 0.57; weight 10 starts at 3 and ends at 30 / 20 = 1.5. With a knockback of 5 the
    // strengths are about 5.7 and 15.
    if (a < 1.0f) {
        a = 30.0f / (w - (w - 30.0f) * (0.5f - a / 2.0f));
    } else if (a > 1.0f) {
        a = 30.0f / (w / 2.0f + 15.0f);
    }
    const float strength = a * 2.0f * knockback;
    // A running push is never replaced by a weaker one, however far it has faded.
    if (glm::length(_force) >= strength + 0.001f) return;
    _force = dir * strength;
    _forceTimer = _ForceDuration;
}

void RUnit::TakeOff(float targetHeight, float speed) {
    _targetHeight = targetHeight;
    _verticalSpeed = speed;
    _isTakeOff = true;
    _isLanding = false;
}

// _targetHeight is kept from the last TakeOff, because MoveLogic measures the descent against it.
void RUnit::Landing(float speed) {
    _verticalSpeed = speed;
    _isTakeOff = false;
    _isLanding = true;
}

// Up to 0.1 above the ground still counts, but not while a take-off or landing is running.
bool RUnit::IsOnGround() const {
    return !_isTakeOff && !_isLanding && Height() <= 0.1f;
}

// Works in a fixed order: element, hero melee bonuses, defence or hit-type bonus, health, then the
// number shown. Returns true when damage was above 0 or an element took hold.
bool RUnit::DealDamage(const RHitObject& hitObject) {
    float a = hitObject.attackDamage;
    bool result = false;

    // At most one element: the first whose damage is above 0, even when it is fully resisted.
    if (hitObject.fireDamage > 0.0f) {
        // The damage left after resistance is also the burning time in seconds: 4 against a
        // resistance of 1 burns for 3 s. A resistance of -1 gives 5 s and doubles the attack
        // damage.
        const float t = hitObject.fireDamage - fireResist;
        if (t > 0.0f) {
            AttachEffect(_fireEffect, kFireEffect);
            SetEmission(_fireColor);
            if (fireResist < 0.0f) a = 2.0f * hitObject.attackDamage;
            // A new hit only ever lengthens the debuff to its own time; times aren't added
            // together.
            if (!(fireDebuff > 0.0f) || t > fireDebuff) fireDebuff = t;
            result = true;
        }
    } else if (hitObject.elecDamage > 0.0f) {
        // Shorter than the other two, but with half a second on top: 10 against no resistance
        // lasts 1.5 s. Even a resistance 3 above the damage leaves 0.2 s.
        const float t = (hitObject.elecDamage - elecResist) * 0.1f + 0.5f;
        if (t > 0.0f) {
            AttachEffect(_elecEffect, kElecEffect);
            if (elecResist < 0.0f) a = 2.0f * hitObject.attackDamage;
            if (!(elecDebuff > 0.0f) || t > elecDebuff) elecDebuff = t;
            // Stops the unit at the moment of the hit and clears isInWalking.
            SetVelocity(Vector3(0.0f));
            result = true;
        }
    } else if (hitObject.iceDamage > 0.0f) {
        const float t = hitObject.iceDamage - iceResist;
        if (t > 0.0f) {
            AttachEffect(_iceEffect, kIceEffect);
            SetEmission(_iceColor);
            if (iceResist < 0.0f) a = 2.0f * hitObject.attackDamage;
            if (!(iceDebuff > 0.0f) || t > iceDebuff) iceDebuff = t;
            result = true;
        }
    }

    RPlayer* hero = RPlayer::Instance();
    const bool heroMelee = hero != nullptr && hitObject.ownerUID == hero->ID &&
                           hitObject.colliderData.moveType == MoveTypeEnum::Melee;
    bool critical = false;
    if (heroMelee) {
        if (hero->stealing > 0.0f && engine::Random::Value() < hero->stealing) {
            DropItemManager::DropCoins(GetTransform().GetPosition(), engine::Random::Range(1, 3), false);
        }
        // A blow from behind.
        if (glm::dot(hitObject.dir, GetTransform().GetForward()) > 0.25f) {
            // For unit-length vectors this means the blow travels within about 75 degrees of where
            // the unit faces.
            critical = true;
            // Multiplies what the element has already doubled: 10 becomes 20 against a negative
            // resistance, and 100 from behind with assassin.
            a *= hero->assassin >= 1 ? 5.0f : 2.0f;
        }
    }

    if (hero != nullptr && ID == hero->ID) {
        // Each step stops at 0, so defence can't heal. A melee hit of 5 against defense 2 and
        // meleeDefense 4 goes to 3, then to 0.
        if (hero->defense >= 1) a = std::max(0.0f, a - static_cast<float>(hero->defense));
        if (hero->meleeDefense >= 1 && hitObject.colliderData.moveType == MoveTypeEnum::Melee)
            a = std::max(0.0f, a - static_cast<float>(hero->meleeDefense));
        SetHP(GetHP() - a);
    } else {
        // The yoyo ball hits harder the faster it flies.
        if (hitObject.hitObjectType == 20115) a = a + 2.0f * a * hitObject.speed * 0.0078125f;
        SetHP(GetHP() - a);
        // isDead is read after SetHP, so the blow that kills already gives the hero 1 health for
        // these two types.
        if (unitState.isDead && (hitObject.hitObjectType == 18 || hitObject.hitObjectType == 19) &&
            hero != nullptr)
            hero->SetHP(hero->GetHP() + 1.0f);
    }

    // A number that is a hair below the next whole one shows as that one.
    const float whole = std::trunc(a);
    // 6.995 shows as 7, 6.9 as 6. Health has already lost the exact amount.
    const int number = static_cast<int>(whole) + (a - whole > 0.99f ? 1 : 0);
    // A hit reduced to nothing shows no number, but still reports an element that took hold.
    if (a <= 0.0f) return result;
    if (RUnitManager::showDamageNumber()) ShowDamageNumber(hitObject, number, critical);
    return true;
}

// Fire goes before ice, as in MeshFlash. A unit that dies while burning keeps the fire colour,
// since Die comes through here.
void RUnit::ResetMaterialColor() {
    _flashTimer = 0.0f;
    if (fireDebuff > 0.0f) {
        SetEmission(_fireColor);
    } else if (iceDebuff > 0.0f) {
        SetEmission(_iceColor);
    } else {
        SetEmission(_startColor);
    }
}

// Puts back the light and shadow values UpdateLighting changes. Shadow height is left out because
// lighting doesn't alter it.
void RUnit::ResetRenderState() {
    for (const auto& mesh : meshList) {
        engine::Renderer* renderer = mesh.Get();
        if (renderer == nullptr) continue;
        if (_isCustomLight) {
            if (const auto material = renderer->GetMaterial(0); material != nullptr) {
                material->SetVector(_lightDirPropID, Direction(_defaultLightDir));
                material->SetFloat(_lightIntensityPropID, _defaultLightIntensity);
                material->SetColor(_lightColorPropID, _defaultLightColor);
                material->SetFloat(_mainLightIntensityPropID, _defaultMainLightIntensity);
            }
        }
        if (_isMeshShadow && renderer->MaterialCount() > 1) {
            if (const auto shadow = renderer->GetMaterial(1); shadow != nullptr) {
                shadow->SetVector(_shadowDirPropID, Direction(_defaultShadowDir));
                shadow->SetFloat(_shadowAlphaPropID, _defaultShadowAlpha);
                shadow->SetFloat(_shadowRangePropID, _defaultShadowRange);
            }
        }
    }
}

void RUnit::SetInvincibleColor() {
    SetEmission(Color(0.3f, 0.3f, 0.0f, 1.0f));
}

void RUnit::MoveLogic() {
    const Vector3 v = _velocity;
    if (!unitState.isDead) {
        // Vertical steps are per physics step, not scaled by time.
        const float h = Height();
        if (_isTakeOff) {
            if (h < _targetHeight) {
                const float r = SafeRatio(h, _targetHeight);
                // The step shrinks with the square of the height reached: with target 4 and speed
                // 0.2, a unit at 2 rises by 0.2 * (1 - 0.25) = 0.15.
                SetHeight(h + engine::LerpClamped(_verticalSpeed, 0.0f, r * r));
            } else {
                _isTakeOff = false;
            }
        } else if (_isLanding) {
            if (h > 0.001f) {
                // The 0.95 cap gets the descent going: at the full target height the ratio would
                // be 1 and the step 0, so the unit would hang there. Capped, it still falls by
                // about a tenth of the speed.
                const float r = std::min(SafeRatio(h, _targetHeight), 0.95f);
                SetHeight(std::max(0.0f, h + engine::LerpClamped(-_verticalSpeed, 0.0f, r * r)));
            } else {
                _isLanding = false;
            }
        }
    }
    Vector3 push(0.0f);
    if (_forceTimer > 0.0f) {
        _forceTimer -= engine::Time::FixedDeltaTime();
        const float fade = _forceTimer / _ForceDuration;
        // Squared, so the push drops off quickly: at half its time a quarter of the force is left.
        push = _force * (fade * fade);
    } else {
        _force = Vector3(0.0f);
    }
    // The body's velocity is replaced on each call, so speed it gained from collisions doesn't
    // carry over.
    if (engine::Rigidbody* body = _rigidbody.Get(); body != nullptr) body->SetVelocity(v + push);
}

// Gives a corpse its last push once; clearing the timer makes the next call return early.
void RUnit::DeadMoveLogic() {
    if (_forceTimer <= 0.0f) return;
    MoveLogic();
    _forceTimer = 0.0f;
}

void RUnit::LimitAreaPlayer() {
    GetTransform().SetPosition(MapBoundary::FixGroundPosition(GetTransform().GetPosition()));
}

// --- helpers ------------------------------------------------------------------------------------------

void RUnit::SetEmission(const Color& color) {
    if (_emissionPropID < 0) return;
    // Only this unit writes its meshes' emission and nothing swaps their materials after Initialize,
    // so the colour it wrote last is what they show.
    if (_emissionKnown && color == _emission) return;
    for (const auto& mesh : meshList) {
        engine::Renderer* renderer = mesh.Get();
        if (renderer == nullptr) continue;
        // Asked of the renderer each time, so a material swapped since is the one that flashes.
        if (engine::Material* material = renderer->MaterialInstance(0); material != nullptr)
            material->SetColor(_emissionPropID, color);
    }
    _emission = color;
    _emissionKnown = true;
}

void RUnit::AttachEffect(engine::Ref<engine::ParticleSystem>& effect, const char* name) {
    // An effect already attached stays, so repeated hits don't stack particles.
    if (effect) return;
    effect = RRenderUtils::SpawnParticle(name, false, &GetTransform(), true,
                                         Vector3(0.0f, RHitObjectManager::MELEE_HEIGHT, 0.0f), true);
}

void RUnit::ReturnEffect(engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particle = effect.Get(); particle != nullptr)
        RRenderUtils::DespawnParticle(particle);
    // Cleared even if the particle is already gone, so AttachEffect can spawn a new one.
    effect.Reset();
}

// Only the nearest light counts, even if a farther one has a longer range. Its range is split into
// bands: for range 8 the edges are 8, 7 and 5. The values are chosen to meet at the edges, so a
// unit walking through doesn't flicker.
void RUnit::UpdateLighting() {
    const Vector3 position = GetTransform().GetPosition();
    const RUnitManager::LightEntry* nearest = nullptr;
    float d = 0.0f;
    for (const RUnitManager::LightEntry& entry : RUnitManager::Lights()) {
        // Entries whose light or data is gone are passed over.
        if (!entry.light || !entry.data) continue;
        const float distance = glm::distance(position, entry.light->GetTransform().GetPosition());
        if (nearest == nullptr || distance < d) {
            nearest = &entry;
            d = distance;
        }
    }
    if (nearest == nullptr) return;
    const LightData& light = *nearest->data;
    if (d >= light.range) {
        ResetRenderState();
        return;
    }
    const Vector3 lightPosition = nearest->light->GetTransform().GetPosition();
    const float r1 = light.range - 1.0f;
    const float r3 = light.range - 3.0f;
    for (const auto& mesh : meshList) {
        engine::Renderer* renderer = mesh.Get();
        if (renderer == nullptr) continue;
        if (_isCustomLight) {
            if (const auto material = renderer->GetMaterial(0); material != nullptr) {
                if (d > r1) {
                    // The outer band: the default light fades back in.
                    material->SetVector(_lightDirPropID, Direction(_defaultLightDir));
                    material->SetFloat(_lightIntensityPropID, (d - r1) * _defaultLightIntensity);
                    material->SetColor(_lightColorPropID, _defaultLightColor);
                } else {
                    material->SetVector(_lightDirPropID, Direction(lightPosition - position));
                    // At distance 3.5 with r1 = 7, this light and the main light each have half
                    // their strength. At 7 this one reaches 0 and the main light its default,
                    // which is where the outer band begins.
                    material->SetFloat(_lightIntensityPropID, SafeRatio((r1 - d) * light.intensity, r1));
                    material->SetFloat(_mainLightIntensityPropID,
                                       SafeRatio(d * _defaultMainLightIntensity, r1));
                    material->SetColor(_lightColorPropID, light.color);
                }
            }
        }
        if (_isMeshShadow && renderer->MaterialCount() > 1) {
            const auto shadow = renderer->GetMaterial(1);
            if (shadow == nullptr) continue;
            Vector3 away = position - lightPosition;
            away.y = 0.0f;
            // Limits the shadow's length, which would otherwise grow with the distance from the
            // light.
            if (glm::length(away) > _maxShadowLength) away = engine::SafeNormalize(away) * _maxShadowLength;
            if (d > r1) {
                shadow->SetVector(_shadowDirPropID, Direction(_defaultShadowDir));
                // The default shadow fades out towards r1 and the light's own fades in from there,
                // so the direction switches while the shadow is invisible.
                shadow->SetFloat(_shadowAlphaPropID, (d - r1) * _defaultShadowAlpha);
            } else if (d > r3) {
                // The ground offset's x and z go into the first two components.
                shadow->SetVector(_shadowDirPropID, Vector4(away.x, away.z, 0.0f, 0.0f));
                // With range 8, alpha is 0 at distance 7, half at 6 and full at 5, where the inner
                // band takes over.
                shadow->SetFloat(_shadowAlphaPropID, (2.0f - (d - r3)) * (_defaultShadowAlpha + 0.1f) * 0.5f);
            } else {
                shadow->SetVector(_shadowDirPropID, Vector4(away.x, away.z, 0.0f, 0.0f));
                shadow->SetFloat(_shadowAlphaPropID, _defaultShadowAlpha + 0.1f);
            }
            shadow->SetFloat(_shadowRangePropID, light.range - 1.0f);
        }
    }
}

void RUnit::ShowDamageNumber(const RHitObject& hitObject, int number, bool critical) {
    const Vector3 position = GetTransform().GetPosition();
    const std::string text = std::to_string(number);
    // A resting sphere that can hit two or more targets counts as an area hit. Its numbers fly
    // outward from its centre, and this is tested before the critical style.
    const bool area = hitObject.colliderData.targetCount >= 2 && hitObject.speed == 0.0f &&
                      hitObject.colliderData.colliderType == RHitObjectManager::ColliderTypeEnum::Sphere;
    if (area) {
        Vector3 away = engine::SafeNormalize(position - hitObject.GetPosition());
        away.y = 0.0f;
        RUIManager::ShowFlyPopup(text, position, 8, away, kDamageNumberStyle);
    } else if (critical) {
        RUIManager::ShowPopup(text, position, 10, kCriticalNumberStyle);
    } else {
        RUIManager::ShowFlyPopup(text, position, 8, hitObject.dir, kDamageNumberStyle);
    }
}

float RUnit::Height() const {
    return GetTransform().GetPosition().y;
}

// Writes the transform directly, since the body's y is frozen.
void RUnit::SetHeight(float height) {
    Vector3 p = GetTransform().GetPosition();
    p.y = height;
    GetTransform().SetPosition(p);
}

STONETOWER_COMPONENT(RUnit, c) {
    c.Field("meshList", &RUnit::meshList).Field("shadowOffset", &RUnit::shadowOffset);
}

}  // namespace Ruvan
