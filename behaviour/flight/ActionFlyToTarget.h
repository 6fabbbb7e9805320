#pragma once

#include <string>

#include "behaviour/flight/FlightTask.h"

namespace Ruvan {

// A flight in pursuit, to the depth of the alert point.
class ActionFlyToTarget final : public FlightTask {
  public:
    std::string GetLabel() const override;

  protected:
    float GoalZ(Octobit& unit) override;
};

}  // namespace Ruvan
