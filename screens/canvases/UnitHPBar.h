#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace Ruvan {

// The small health bar the unit canvas hangs over a wounded unit: its fill is as wide as the
// unit's share of health.
class UnitHPBar : public engine::Component {
  public:
    // Width of the fill at full health, in canvas units.
    static constexpr float kBarWidth = 60.0f;

    // The fill's width becomes max(0, 60 x v), its height kept; nothing when v is the last value.
    void SetPercentage(float v);
    float GetPercent() const { return _percent; }

    // The coloured fill, set on the template.
    engine::Ref<engine::Image> imageBar;
    // Not claimed by any unit in this frame.
    bool despawnFlag = false;

  private:
    float _barWidth = kBarWidth;
    float _percent = 1.0f;
};

}  // namespace Ruvan
