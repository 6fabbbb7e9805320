#pragma once

#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace Ruvan {

// One handle of a range slider: tells the slider where it is dragged.
class MinMaxSliderHandle : public engine::Component, public engine::IDragHandler {
  public:
    std::function<void(engine::PointerEventData&)> valueChanged;

    void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace Ruvan
