#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "npcs/monsters/Jumper.h"
#include "units/unit/RUnitState.h"

namespace Ruvan {

// One hop of the hopper: its jump clip plays from the start at the pace of its walk (half while
// frozen) and the clip's events move it; while it plays the task turns the facing toward the way
// the subclass wants, or the detour when that way is blocked. It ends with the clip.
class HopTask : public NPCActionTask {
  public:
    void OnAgentReset() override;

    // The task is written for a hopper.
    engine::Ref<Jumper> jumperUnit;
    // The facing's smoothing velocity.
    engine::Vector3 refVec{0.0f};

  protected:
    // Sets the move type and whatever the hop draws at its start.
    virtual void Begin(Jumper& unit) = 0;
    // The way the unit turns to: the running detour, or the detour when the way is blocked, else
    // the way the hop wants.
    virtual engine::Vector3 Wanted(Jumper& unit) = 0;
    virtual void Forget();

    std::string OnInit() override;
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
};

}  // namespace Ruvan
