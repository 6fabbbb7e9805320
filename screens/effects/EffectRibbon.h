#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Ruvan {

// A ribbon of scenery whose texture scrolls across it.
class EffectRibbon : public engine::Component {
  public:
    // Its renderer's own material.
    void Awake() override;
    // "_MainTex" offset (0, -time x scrollSpeed).
    void Update() override;

    float scrollSpeed = 1.0f;

  private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace Ruvan
