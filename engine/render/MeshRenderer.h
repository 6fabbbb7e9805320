#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/Color.h"

namespace engine {

// The solid a mesh renderer stands for; models come as these shapes with a size and colour.
enum class MeshShape {
    Cube,
    Sphere,
    Capsule,
    Cylinder,
    Quad,   // a square in the local x-y plane
    Plane,  // a square on the local x-z plane
};

// A solid of a given shape, size (in local units, before the transform's scale) and colour, drawn
// with its materials.
class MeshRenderer : public Renderer {
  public:
    MeshShape shape = MeshShape::Cube;
    Vector3 size{1.0f};
    Vector3 center{0.0f};  // of the shape, in local space
    Color color = kWhite;
    bool castShadows = true;
    bool receiveShadows = true;

    Bounds GetBounds() const override;
};

}  // namespace engine
