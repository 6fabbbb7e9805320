#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace Ruvan {

// The scene's global shader parameters, set from these values when the component is created.
class GlobalShaderSetting : public engine::Component {
  public:
    engine::Color GlobalAmbientColor{0.5f, 0.5f, 0.5f, 1.0f};
    float GlobalAmbientBrightness = 1.0f;
    engine::Vector4 GlobalWindDirection{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector4 GlobalShadowDirection{-0.3f, 0.5f, 0.0f, 0.0f};
    float GlobalShadowHeight = 0.1f;
    float GlobalShadowAlpha = 0.25f;

    void Awake() override;
};

}  // namespace Ruvan
