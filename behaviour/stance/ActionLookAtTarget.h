#pragma once

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A turn toward the alert point on the ground, when alerted, in its first per-tick step; the
// velocity is left as it is.
class ActionLookAtTarget final : public NPCActionTask {
  public:
    engine::Vector3 refVec{0.0f};

  protected:
    void Start(RNPC& unit) override;
    void Tick(RNPC& unit) override;
};

}  // namespace Ruvan
