#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"

namespace Ruvan {

// The number of living units of type `unit` and of the unit's clan in the enemy list compared
// with `number`.
class CheckUnitNumber final : public NPCConditionTask {
  public:
    bool Check(RNPC& self) override;
    std::string GetLabel() const override;
    engine::BindableParameter<int> unit = 0;
    engine::CompareMethod checkType = engine::CompareMethod::GreaterThan;
    engine::BindableParameter<int> number = 0;
};

}  // namespace Ruvan
