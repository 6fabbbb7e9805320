#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"

namespace Ruvan {

// The angle in degrees, seen from above, between the unit's facing and the direction to its alert
// point, compared with `angle`; false when the unit is not alerted.
class CheckTargetAngle final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    engine::CompareMethod checkType = engine::CompareMethod::LessThan;
    engine::BindableParameter<float> angle = 2.0f;
    // The tolerance of "equal".
    float floatingPoint = 0.05f;
};

}  // namespace Ruvan
