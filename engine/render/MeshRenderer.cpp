/*
 * Bounds a mesh by its shape's box, made flat for quads and planes and carried through the
 * transform.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    Vector3 extent = size;
    if (shape == MeshShape::Quad) extent.z = 0.0f;
    if (shape == MeshShape::Plane) extent.y = 0.0f;
    return Bounds::Around(GetTransform().LocalToWorld(), center, extent);
}

}  // namespace engine
