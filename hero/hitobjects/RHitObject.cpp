#include "hero/hitobjects/RHitObject.h"

namespace Ruvan {

void RHitObject::Init(engine::SceneObject* sceneObject, std::int32_t type) {
    _sceneObject = sceneObject;
    hitObjectType = type;
    colliderData = RColliderData{};
}

engine::Vector3 RHitObject::GetPosition() const {
    const engine::SceneObject* object = _sceneObject.Get();
    return object != nullptr ? object->GetTransform().GetPosition() : engine::Vector3(0.0f);
}

bool RHitObject::IsBomb() const {
    return colliderData.targetCount > 1 && speed == 0.0f && knockback > 1.0f &&
           colliderData.colliderType == RHitObjectManager::ColliderTypeEnum::Sphere;
}

bool RHitObject::IsTouchOrTrap() const {
    return duration > 0.2f && (colliderData.targetCount == 0 || colliderData.targetCount > 1);
}

}  // namespace Ruvan
