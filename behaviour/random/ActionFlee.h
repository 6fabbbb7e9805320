#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// One running step away from the alert point, or from the hero when not alerted, never across the
// far edge.
class ActionFlee final : public NPCActionTask {
  public:
    // The turn's smoothing time when nothing blocks the way.
    static constexpr float kStraightSmoothTime = 0.05f;

    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
