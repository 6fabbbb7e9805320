#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// A teleport `FlashDis` away from the alert point in a ground slam: a unit pushed against a wall
// reappears near the opposite one, and a place too near the alert point or the tower is replaced by a
// random one. The alert ends.
class ActionFlashAway final : public NPCActionTask {
  public:
    static constexpr const char* kSlamEffect = "GroundSlamRed";
    // A landing place must lie this far from the alert point, and be valid for this radius.
    static constexpr float kAlertClearance = 3.0f;
    static constexpr float kLandingRadius = 2.0f;

    float FlashDis = 6.0f;

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
