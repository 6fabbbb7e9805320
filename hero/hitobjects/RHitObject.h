#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "hero/hitobjects/RColliderData.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

// One attack in the world: a shot, a swing, an area, a trap or a beam, wrapping one pooled scene
// object. So far only the data that a hit hands to the unit it strikes; its pooling, movement,
// lifetime, casts and effects are not built yet.
class RHitObject {
  public:
    // The scene object it wraps and its hit-object type.
    void Init(engine::SceneObject* sceneObject, std::int32_t type);

    // Where its scene object stands; the origin while it wraps none.
    engine::Vector3 GetPosition() const;
    engine::SceneObject* GetObject() const { return _sceneObject.Get(); }

    // A still blast that pushes radially: several targets, no speed, knockback above 1, a sphere.
    bool IsBomb() const;
    // A lingering multi-target object (area, trap, body contact) that cannot be parried.
    bool IsTouchOrTrap() const;

    RUnitManager::ClanTypeEnum clanType{};
    std::int32_t hitObjectType = 0;
    std::int64_t ID = 0;
    float attackDamage = 0.0f;
    float attackSpeed = 0.0f;
    RColliderData colliderData;
    engine::Vector3 dir{0.0f};
    float angleOffset = 0.0f;
    float duration = 0.0f;
    float fireDamage = 0.0f;
    float iceDamage = 0.0f;
    float elecDamage = 0.0f;
    engine::Vector3 firePos{0.0f};
    // Unit id of its owner.
    std::int32_t ownerUID = 0;
    bool isOwnerPhantom = false;
    bool noVisualEffect = false;
    float knockback = 0.0f;
    float speed = 0.0f;
    RUnitManager::ClanTypeEnum targetClanType{};

  private:
    engine::Ref<engine::SceneObject> _sceneObject;
};

}  // namespace Ruvan
