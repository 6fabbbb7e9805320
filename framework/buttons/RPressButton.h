#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace Ruvan {

// A button that fires its event once it has been held more than `FirstActiveTime` seconds of game
// time, then each time more than `LoopActiveTime` more has passed (at most once a frame), until the
// finger is lifted. Sliding off the button does not stop it; a paused game fires nothing.
class RPressButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    float FirstActiveTime = 0.1f;
    float LoopActiveTime = 0.02f;
    engine::Event<> HoldEvent;
    float Timer = 0.0f;
    bool isFirst = true;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    // Runs once a frame from the frame of the press.
    engine::Routine HoldStep();
    void StopHolding();

    engine::RoutineId _holdStep = 0;
};

}  // namespace Ruvan
