#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"

namespace Ruvan {

// The distance from the unit to its last alert point, alerted or not, compared with `distance`.
class CheckTargetDistance final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    engine::CompareMethod checkType = engine::CompareMethod::LessThan;
    engine::BindableParameter<float> distance = 10.0f;
    // The tolerance of "equal".
    float floatingPoint = 0.05f;
};

}  // namespace Ruvan
