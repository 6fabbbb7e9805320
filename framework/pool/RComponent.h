#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Ruvan {

// A plain object bound to a scene object (RSpawnPool::SpawnRComponent).
class RComponent {
  public:
    virtual ~RComponent() = default;

    virtual void Init(engine::SceneObject* go) { gameObject = engine::Ref<engine::SceneObject>(go); }
    // The bound object's transform; null once the object is gone.
    engine::Transform* transform() const { return gameObject ? &gameObject->GetTransform() : nullptr; }

    engine::Ref<engine::SceneObject> gameObject;
};

}  // namespace Ruvan
