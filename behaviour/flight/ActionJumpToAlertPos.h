#pragma once

#include "behaviour/flight/HopTask.h"

namespace Ruvan {

// A hop toward the alert point on the ground; in pursuit.
class ActionJumpToAlertPos final : public HopTask {
  protected:
    void Begin(Jumper& unit) override;
    engine::Vector3 Wanted(Jumper& unit) override;
};

}  // namespace Ruvan
