#pragma once

#include <string>

#include <cstdint>
#include "behaviour/hugebird/HugeBurbirdActionTask.h"

#include "engine/core/Math.h"

namespace Ruvan {

// The dash: the angry wind-up with the touch hit object already on the bird, then a run at the
// alert point (steering round what blocks it) until its time is up, which exhausts the bird. Unit
// type 1061 runs faster, longer and turns more sharply.
class ActionHugeBurbirdDash final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;
    static constexpr std::int32_t kLongDashType = 1061;
    static constexpr float kWindUpTurnTime = 0.1f;
    static constexpr float kRunTurnTime = 0.5f;
    static constexpr float kLongRunTurnTime = 0.3f;
    static constexpr float kRunTime = 3.0f;
    static constexpr float kLongRunTime = 6.0f;
    static constexpr float kRunSpeed = 8.0f;
    static constexpr float kLongRunSpeed = 12.0f;

  protected:
    void StartBird(HugeBurbird& bird) override;
    void TickBird(HugeBurbird& bird) override;

  private:
    void Step(HugeBurbird& bird);

    engine::Vector3 _refVec{0.0f};
    float _dashTimer = 0.0f;
    bool _startRunning = false;
};

}  // namespace Ruvan
