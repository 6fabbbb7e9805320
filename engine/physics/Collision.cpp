/*
 * Reaches the other side's object and transform through its collider, checking first for the
 * ground's null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject* Collision::GetGameObject() const {
    return collider != nullptr ? &collider->GetObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    return collider != nullptr ? &collider->GetTransform() : nullptr;
}

}  // namespace engine
