#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "npcs/monsters/Octobit.h"
#include "units/unit/RUnitState.h"

namespace Ruvan {

// A short flight of an octobit: it takes off toward a goal point at a random x, flies there for
// 0.8 s, then descends along the same direction and, once landed, stops dead and ends when its
// landed clip does. The subclasses choose the goal's depth and the move type.
class FlightTask : public NPCActionTask {
  public:
    void OnAgentReset() override;

    static constexpr float kFlyHeight = 3.0f;
    static constexpr float kVerticalSpeed = 0.2f;
    static constexpr float kFlyTime = 0.8f;
    static constexpr float kFlyClipSpeed = 1.5f;
    // A unit this low counts as landed.
    static constexpr float kLandedHeight = 0.001f;

    // The task is written for an octobit.
    engine::Ref<Octobit> octobitUnit;
    // The facing's smoothing velocity, the flight's ground direction and time left, and how far the
    // descent has come.
    engine::Vector3 refVec{0.0f};
    engine::Vector3 _dir{0.0f};
    float _flyTimer = 0.0f;
    bool _isLanding = false;
    bool _isLanded = false;

  protected:
    // The goal's depth for this unit; the move type is set here where the task sets one.
    virtual float GoalZ(Octobit& unit) = 0;

    std::string OnInit() override;
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
    // A flight cut short lands where it is rather than hanging in the air.
    void OnStop(bool interrupted) override;

  private:
    void Forget();
};

}  // namespace Ruvan
