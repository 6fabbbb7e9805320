#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnitState.h"

namespace engine {
class Collider;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace Ruvan {

class RHitObject;
struct RUnitDataData;

// The component every fighting body carries: the hero, every monster, totem, decoy, follower, the
// stone tower and the walls. It holds the unit's identity and side, its combat numbers, the three
// elemental debuffs, its walking velocity and the short push of a knockback, and the flags of death
// and despawning. It applies hits, tints and flashes its meshes, lights them from the nearest map
// light, keeps the unit in the arena and runs the corpse until the unit manager takes it back.
// The unit manager calls its updates; it never runs by itself. Subclasses keep the order and
// meaning of the virtual operations below.
class RUnit : public engine::Component {
  public:
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    // Length of every push, in seconds.
    static constexpr float _ForceDuration = 0.5f;

    // Content it asks for by name: the looping debuff effects and the damage-number styles.
    static constexpr const char* kFireEffect = "FireAround";
    static constexpr const char* kElecEffect = "LightningAround";
    static constexpr const char* kIceEffect = "IceAround";
    static constexpr const char* kDamageNumberStyle = "TextPopup";
    static constexpr const char* kCriticalNumberStyle = "TextPopupCritical";

    // --- the virtual operations, in their order -------------------------------------------------

    virtual float GetHP();
    // Capped at the maximum, no lower bound; at 0.01 or below a living unit dies.
    virtual void SetHP(float value);
    virtual float GetMaxHP();
    virtual void SetMaxHP(float value);
    virtual float GetExHP();
    virtual void SetExHP(float value);
    virtual float GetSpeed();
    virtual void SetSpeed(float value);
    virtual float GetRunSpeed();
    virtual void SetRunSpeed(float value);
    virtual float GetDamage();
    virtual void SetDamage(float value);
    virtual float GetAttackRate();
    virtual void SetAttackRate(float value);
    // Weight times its multiplier.
    virtual float GetWeight();
    virtual void SetWeight(float value);
    virtual float GetLastAttacktime();
    virtual void SetLastAttacktime(float value);
    virtual void DieCallback();
    // The destruction handler: the meshes' own material instances go with the unit.
    void OnDestroy() override;
    ~RUnit() override;
    // The unit flag from the row, then Initialize().
    virtual void Initialize(const RUnitDataData& row);
    // A fresh state: debuffs, effects, materials, rigid body and motion.
    virtual void Initialize();
    virtual void RDeadUnitUpdate();
    virtual void RUnitUpdate();
    virtual void RUnitFixedUpdate();
    // Whether the hit counts; the base counts none. `collider` may be null.
    virtual bool BeCollide(RHitObject* hitObject, engine::Collider* collider);
    virtual bool HasDebuff();
    virtual void ClearAllDebuffs();
    virtual void MeshFlash();
    // The base only restores the mesh colour; a subclass marks the unit dead and does its death.
    virtual void Die();
    // Arena clamp of a unit that is not on the player's side, with the depth ratchet.
    virtual void LimitArea();

    // --- the non-virtual operations -------------------------------------------------------------

    // The unit a cast's collider belongs to, or null (no collider, or not a unit's): the owner
    // Initialize gave the unit's colliders.
    static RUnit* FromCollider(const engine::Collider* collider);
    // Moves on whenever a unit makes itself the owner of its colliders (Initialize) and whenever a
    // unit goes: while it stands still, FromCollider gives for a collider the live unit it gave
    // before, so a caller may keep that answer (a repeating hit object does, per unit it hit).
    // Nothing else sets a collider's owner.
    static std::uint32_t OwnerSerial();

    void SetWeightMultiplier(float m);
    // Depth movement is 1.2 times faster than the given vector.
    void SetVelocity(const Vector3& v);
    const Vector3& GetVelocity() const { return _velocity; }
    // Pushes add up; each restarts the push timer.
    void AddForce(const Vector3& f);
    void ClearForce() { _force = Vector3(0.0f); }
    void Knockback(const RHitObject& hitObject);
    void Knockback(const Vector3& dir, float knockback);
    void TakeOff(float targetHeight, float speed);
    void Landing(float speed);
    bool IsOnGround() const;
    void SetIsLimitArea(bool v) { _isLimitArea = v; }
    void MarkDespawn() { _despawnFlag = true; }
    bool NeedDespawn() const { return _despawnFlag; }
    // Applies a hit; true when an element took effect or health went down by more than 0.
    bool DealDamage(const RHitObject& hitObject);
    // Ends a flash and shows the burning, frozen or own colour.
    void ResetMaterialColor();
    // The default second light and shadow on every mesh.
    void ResetRenderState();
    void SetInvincibleColor();
    void MoveLogic();
    void DeadMoveLogic();
    void LimitAreaPlayer();

    // --- fields -----------------------------------------------------------------------------------

    // Set on the template: the renderers whose materials take emission, lighting and shadow.
    std::vector<engine::Ref<engine::Renderer>> meshList;
    std::uint32_t unitFlag = 0;
    RUnitState unitState;
    std::int32_t ID = 0;
    RUnitManager::ClanTypeEnum clanType{};
    // The unit table's key (RUnitManager::RUnitTypeEnum names a few).
    std::int32_t RUnitType = 0;
    float fireDebuff = 0.0f;
    float iceDebuff = 0.0f;
    float elecDebuff = 0.0f;
    float fireResist = 0.0f;
    float iceResist = 0.0f;
    float elecResist = 0.0f;
    // Written to "_ShadowOffset".
    float shadowOffset = 1.0f;

    // Read-outs for screens and tests.
    float GetFlashTimer() const { return _flashTimer; }
    float GetForceTimer() const { return _forceTimer; }
    const Vector3& GetForce() const { return _force; }
    float GetMyZMax() const { return _myZMax; }
    bool IsMeshShadow() const { return _isMeshShadow; }
    bool IsCustomLight() const { return _isCustomLight; }
    const Color& GetStartColor() const { return _startColor; }
    engine::ParticleSystem* GetFireEffect() const { return _fireEffect.Get(); }
    engine::ParticleSystem* GetIceEffect() const { return _iceEffect.Get(); }
    engine::ParticleSystem* GetElecEffect() const { return _elecEffect.Get(); }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    // The radius of the unit's capsule collider when it was initialised, 0 without one: what the
    // target searches subtract from distances to the unit.
    float GetCapsuleRadius() const { return _capsuleRadius; }
    // The first collider of the unit's object, as GetComponent finds it, or null. Initialize
    // keeps it, so the searches that ask every frame need no walk over the components.
    engine::Collider* FirstCollider() const;

  protected:
    float _HP = 0.0f;
    float _maxHP = 0.0f;
    float _exHP = 0.0f;
    float _speed = 0.0f;
    float _runSpeed = 0.0f;
    float _damage = 0.0f;
    float _attackRate = 0.0f;
    float _weight = 0.0f;
    // 0 until a subclass's initialization sets it.
    float _weightMultiplier = 0.0f;
    float _lastFireDamageTime = 0.0f;
    float _lastAttackTime = 0.0f;
    float _flashTimer = 0.0f;
    float _flashIntensity = 0.4f;
    int _emissionPropID = -1;
    bool _isMeshShadow = false;
    int _shadowDirPropID = -1;
    int _shadowHeightPropID = -1;
    int _shadowAlphaPropID = -1;
    int _shadowRangePropID = -1;
    Vector3 _defaultShadowDir{-0.3f, 0.5f, 0.0f};
    float _defaultShadowHeight = 0.1f;
    float _defaultShadowAlpha = 0.25f;
    float _defaultShadowRange = 10.0f;
    float _maxShadowLength = 4.0f;
    bool _isCustomLight = false;
    int _lightDirPropID = -1;
    int _lightIntensityPropID = -1;
    int _lightColorPropID = -1;
    int _mainLightIntensityPropID = -1;
    Vector3 _defaultLightDir{0.0f, 0.0f, 1.0f};
    float _defaultLightIntensity = 0.3f;
    Color _defaultLightColor = engine::kWhite;
    float _defaultMainLightIntensity = 1.0f;
    engine::Ref<engine::ParticleSystem> _elecEffect;
    engine::Ref<engine::ParticleSystem> _fireEffect;
    engine::Ref<engine::ParticleSystem> _iceEffect;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _capsuleRadius = 0.0f;
    engine::Ref<engine::Collider> _firstCollider;
    Vector3 _velocity{0.0f};
    Vector3 _force{0.0f};
    float _forceTimer = 0.0f;
    float _targetHeight = 0.0f;
    float _verticalSpeed = 0.0f;
    bool _isTakeOff = false;
    bool _isLanding = false;
    bool _isLimitArea = true;
    float _myZMax = std::numeric_limits<float>::max();
    float _dieAnimTimer = 0.0f;
    bool _quickDespawn = false;
    float _deadBodyTimer = 0.0f;
    bool _despawnFlag = false;
    bool _dieCallbackDone = false;
    Color _fireColor{0.6f, 0.0f, 0.0f, 1.0f};
    Color _iceColor{0.0f, 0.3f, 0.9f, 1.0f};
    // Magenta until it has been read from the first material.
    Color _startColor{1.0f, 0.0f, 1.0f, 1.0f};
    // The emission SetEmission last gave every mesh, while it is known to stand (Initialize and
    // the end of the materials forget it).
    Color _emission{0.0f};
    bool _emissionKnown = false;

  private:
    // Every mesh's first material shows `color` as its emission; nothing is written when they
    // show it already (a unit hit every frame flashes the same colour again and again).
    void SetEmission(const Color& color);
    // The first hit of a debuff spawns its effect on the unit; later ones keep it.
    void AttachEffect(engine::Ref<engine::ParticleSystem>& effect, const char* name);
    static void ReturnEffect(engine::Ref<engine::ParticleSystem>& effect);
    void UpdateLighting();
    void ShowDamageNumber(const RHitObject& hitObject, int number, bool critical);
    float Height() const;
    void SetHeight(float height);
};

}  // namespace Ruvan
