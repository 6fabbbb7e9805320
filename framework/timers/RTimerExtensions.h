#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/timers/RTimer.h"

namespace Ruvan {

class RTimerExtensions {
  public:
    // Ties the timer to an engine object: once the object is destroyed the timer stops without a
    // last firing. Returns the same timer.
    static std::shared_ptr<RTimer> BindObject(std::shared_ptr<RTimer> timer,
                                              const engine::Ref<engine::Object>& obj);

    // Marks a screen's own show, hide or tip timer, which a run's end must not drop. Returns the
    // same timer.
    static std::shared_ptr<RTimer> KeepOnClean(std::shared_ptr<RTimer> timer);
};

}  // namespace Ruvan
