#pragma once

#include <string>

#include "behaviour/hugebird/HugeBurbirdActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// Turns the alerted bird toward its alert point until within 20 degrees, then flaps: the clip's
// events fire the feathers. Special timer 0 restarts as it ends; a bird that is not alerted fires
// nothing and succeeds.
class ActionFeatherShooting final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;
    static constexpr float kAimAngle = 20.0f;
    static constexpr float kTurnTime = 0.1f;

  protected:
    void StartBird(HugeBurbird& bird) override;
    void TickBird(HugeBurbird& bird) override;

  private:
    // The step of every tick until the fan has started.
    void Aim(HugeBurbird& bird);

    bool _isShot = false;
    engine::Vector3 _refVec{0.0f};
};

}  // namespace Ruvan
