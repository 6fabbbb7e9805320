#pragma once

#include <string>

#include "behaviour/hugebird/HugeBurbirdActionTask.h"

namespace Ruvan {

// The take-off clip (its event raises the bird); at its end the bird flies, hidden, and its special
// timers 1 and 2 restart (timer 0 restarts as it begins).
class ActionHugeBurbirdTakeoff final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;

  protected:
    void StartBird(HugeBurbird& bird) override;
};

}  // namespace Ruvan
