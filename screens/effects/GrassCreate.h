#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
class Transform;
}  // namespace engine

namespace Ruvan {

// A scene-building aid: a press of the mouse over the layer "Ground" plants a copy of GrassPrefab
// under Plane where the press meets the ground.
class GrassCreate : public engine::Component {
  public:
    static constexpr const char* kGroundLayer = "Ground";
    static constexpr float kRayLength = 100.0f;

    void Update() override;

    engine::Ref<engine::Transform> Plane;
    std::shared_ptr<engine::ObjectTemplate> GrassPrefab;

    // The grass planted last.
    engine::SceneObject* LastGrass() const { return _grass.Get(); }

  private:
    engine::Ref<engine::SceneObject> _grass;
};

}  // namespace Ruvan
