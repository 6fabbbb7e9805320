#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that calls its click listeners when a press and release land on it while it is
// interactable. Listeners are replaced by clearing the event and adding the new one.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // As a click does (nothing when not interactable).
    void Press();

  private:
    Event<> onClick_;
};

}  // namespace engine
