#pragma once

#include "behaviour/flight/HopTask.h"

namespace Ruvan {

// A hop down the arena (-z), turned by a random angle of up to 45 degrees either way drawn at its
// start; marching.
class ActionJumpDown final : public HopTask {
  public:
    static constexpr float kMaxDirOffset = 45.0f;

    // Degrees the hop turns from straight down.
    float _randomDirOffset = 0.0f;

  protected:
    void Begin(Jumper& unit) override;
    engine::Vector3 Wanted(Jumper& unit) override;
    void Forget() override;
};

}  // namespace Ruvan
