#pragma once

#include <string>

#include "behaviour/hugebird/HugeBurbirdActionTask.h"

namespace Ruvan {

// The fall from the sky: facing the player's side, the bird descends with its model shown; on the
// ground the impact and its debris, then the landed clip, after which it is grounded and exhausted.
class ActionHugeBurbirdFall final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;
    static constexpr const char* kImpactEffect = "ImpactSmoke";

  protected:
    void StartBird(HugeBurbird& bird) override;
    void TickBird(HugeBurbird& bird) override;

  private:
    bool _isLanded = false;
};

}  // namespace Ruvan
