#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The free-refresh sign of a store map: it faces the way the camera looks and shows its panel when
// the store's refresh is free, read once when the map starts.
class DiscountCanvas : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::TextMesh> _text;

    // The last sign started (nothing reads it).
    static DiscountCanvas* Instance();

    void Start() override;
    // Shown exactly when the registered store's refresh is free; without a store, left as it is.
    void UpdatePanel();
};

}  // namespace Ruvan
