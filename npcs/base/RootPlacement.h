#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Ruvan {

// Where a unit stands and faces, read without making its transform work out its world placement.
// The walkers' objects sit at the top of the scene: their world values are their local ones, bit
// for bit, so the steering step reads those and leaves the matrix to the one reader that needs it
// (the physics step), rather than rebuilding it after every turn. A parented transform is asked.
class RootPlacement {
  public:
    using Vector3 = engine::Vector3;

    static Vector3 Position(const engine::Transform& transform) {
        return transform.GetParent() == nullptr ? transform.GetLocalPosition() : transform.GetPosition();
    }
    static Vector3 Forward(const engine::Transform& transform) {
        return transform.GetParent() == nullptr ? transform.GetLocalRotation() * engine::kForward
                                                : transform.GetForward();
    }
};

}  // namespace Ruvan
