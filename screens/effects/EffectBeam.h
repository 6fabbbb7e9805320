#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Ruvan {

// A beam of scenery whose texture scrolls along it.
class EffectBeam : public engine::Component {
  public:
    // Its renderer's own material.
    void Awake() override;
    // "_MainTex" offset (-time x scrollSpeed, 0).
    void Update() override;

    float scrollSpeed = 1.0f;

  private:
    std::shared_ptr<engine::Material> _material;
};

}  // namespace Ruvan
