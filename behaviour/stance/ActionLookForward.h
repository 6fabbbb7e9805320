#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A turn toward the direction the unit's side advances in; one tick, the velocity left as it is.
class ActionLookForward final : public NPCActionTask {
  public:
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
};

}  // namespace Ruvan
