#pragma once

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"

namespace Ruvan {

// The number of living units of the unit's clan in the enemy list (itself included) compared with
// `number`; always 0 for a player-side unit, since the list holds enemies only.
class CheckFriendNumber final : public NPCConditionTask {
  public:
    bool Check(RNPC& unit) override;
    std::string GetLabel() const override;
    // The living units of `unit`'s clan in the enemy list, of `unitType` only when given.
    static int CountAllies(const RNPC& unit, const int* unitType);

    engine::CompareMethod checkType = engine::CompareMethod::GreaterThan;
    engine::BindableParameter<int> number = 0;
};

}  // namespace Ruvan
