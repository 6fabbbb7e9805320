#pragma once

#include <string>

#include "behaviour/flight/FlightTask.h"

namespace Ruvan {

// A flight six along the unit's way: an enemy flies at the tower (marching) or back toward the far
// edge (fleeing); a player-side unit flies the other way and keeps its move type. The goal never
// lies past the far edge on the way back, nor, for the player's side, before the near edge.
class ActionFlyForward final : public FlightTask {
  public:
    static constexpr float kFlyDistance = 6.0f;

    std::string GetLabel() const override;

    bool IsForward = true;

  protected:
    float GoalZ(Octobit& unit) override;
};

}  // namespace Ruvan
