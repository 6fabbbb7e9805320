#pragma once

#include <string>

#include "behaviour/hugebird/HugeBurbirdActionTask.h"

namespace Ruvan {

// The exhausted bird rests for 3.5 s, then its stamina is full again.
class ActionRest final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;
    static constexpr float kRestTime = 3.5f;
    static constexpr float kRestFade = 0.3f;

  protected:
    void StartBird(HugeBurbird& bird) override;
    void TickBird(HugeBurbird& bird) override;

  private:
    float _restTimer = 0.0f;
};

}  // namespace Ruvan
