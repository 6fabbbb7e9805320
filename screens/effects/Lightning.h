#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace Ruvan {

// The flashes of a stormy scene: once a second a one-in-ten draw makes the scene's main light
// flash brighter and fade back over 0.2 s.
class Lightning : public engine::Component {
  public:
    static constexpr float LightningDuration = 0.2f;
    static constexpr float LightningIntensity = 1.5f;
    static constexpr float kDrawInterval = 1.0f;
    static constexpr int kChance = 10;

    // The light's own intensity is the one it returns to.
    void Start() override;
    void Update() override;

    // The scene's main light, set in the scene.
    engine::Ref<engine::Light> _globalLight;

  private:
    float _defaultIntensity = 1.0f;
    float _lastLightningTimer = 0.0f;
    float _lightningTimer = 0.0f;
};

}  // namespace Ruvan
