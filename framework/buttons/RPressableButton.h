/*
 * Declares a button that combines pointer events with a per-frame poll. A press records its start
 * time, Update repeats the press event from that state, and both ways of ending share EndPress.
 * The two events belong to the button and can be listened to or replaced as a whole.
 */
#pragma once

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Ruvan {

using ButtonPressedEvent = engine::Event<>;
using ButtonPressEndEvent = engine::Event<>;

// A button that raises onPress in every frame while it is held and onPressEnd once when the
// finger is lifted or slides off it.
class RPressableButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
  public:
    // At 0 a press counts as held from its first moment, so even a quick tap raises the end event.
    static constexpr float PressDelay = 0.0f;

    ButtonPressedEvent& GetOnPress() { return onPress_; }
    // Replaces the whole event, not one listener; a reference from GetOnPress still names the same
    // member afterwards.
    void SetOnPress(ButtonPressedEvent event) { onPress_ = std::move(event); }
    ButtonPressEndEvent& GetOnPressEnd() { return onPressEnd_; }
    void SetOnPressEnd(ButtonPressEndEvent event) { onPressEnd_ = std::move(event); }
    bool IsPressing() const { return _pressing; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Update() override;

  private:
    bool HeldLongEnough() const;
    void EndPress();

    ButtonPressedEvent onPress_;
    ButtonPressEndEvent onPressEnd_;
    bool _pressing = false;
    float _pressTS = 0.0f;
};

}  // namespace Ruvan
