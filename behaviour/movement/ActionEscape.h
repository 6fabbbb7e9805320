#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

// Runs off the far edge (+z) until beyond z 39, where the unit leaves play without dying or loot.
class ActionEscape final : public NPCActionTask {
  public:
    // Beyond this z the unit has left the arena.
    static constexpr float kEscapeZ = MapBoundary::MaxZ + 3.0f;

    // The smoothing velocity of the steering step.
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
};

}  // namespace Ruvan
