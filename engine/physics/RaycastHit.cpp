/*
 * Goes through the collider reference at each call, so a destroyed collider gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::GetRigidbody() const {
    const Collider* c = collider.Get();
    return c != nullptr ? c->GetAttachedRigidbody() : nullptr;
}

}  // namespace engine
