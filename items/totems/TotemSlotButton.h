#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Ruvan {

// One cell of the totem-slot pop-up: clicking it tells the pop-up which cell was chosen through
// TotemSlotSelectedSignal.
class TotemSlotButton : public engine::Component {
  public:
    // Set on the template: the cell's picture.
    engine::Ref<engine::Image> image;
    std::int32_t index = 0;

    // Takes the cell index and the button on its own object, whose click now only chooses it.
    void Init(std::int32_t slotIndex);
    // Dispatches the signal with the cell index; with nobody listening nothing happens.
    void OnItemClick();

  private:
    engine::Ref<engine::Button> _button;
};

}  // namespace Ruvan
