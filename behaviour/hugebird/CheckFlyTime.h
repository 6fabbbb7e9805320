#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"

namespace Ruvan {

// The bird's seconds of its current flight compared with `value`; false for any unit that is no
// huge bird.
class CheckFlyTime final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    static constexpr float kTolerance = 0.05f;

    engine::CompareMethod checkType = engine::CompareMethod::LessThan;
    engine::BindableParameter<float> value = 10.0f;
};

}  // namespace Ruvan
