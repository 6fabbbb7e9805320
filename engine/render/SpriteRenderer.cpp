/*
 * Computes the sprite's world bounds from its transform and size, with zero depth.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
    return Bounds::Around(GetTransform().LocalToWorld(), Vector3(0.0f), Vector3(size_, 0.0f));
}

}  // namespace engine
