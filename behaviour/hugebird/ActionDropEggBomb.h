#pragma once

#include <string>

#include "behaviour/hugebird/HugeBurbirdActionTask.h"

namespace Ruvan {

// Drops one egg bomb from the bird and succeeds at once.
class ActionDropEggBomb final : public HugeBurbirdActionTask {
  public:
    std::string GetLabel() const override;

  protected:
    void StartBird(HugeBurbird& bird) override;
};

}  // namespace Ruvan
