#pragma once

#include "behaviour/base/NPCActionTask.h"

namespace Ruvan {

// A teleport to a random place of the enemies' part of the arena in a ground slam, facing -z; the
// alert ends.
class ActionRandomFlash final : public NPCActionTask {
  public:
  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
