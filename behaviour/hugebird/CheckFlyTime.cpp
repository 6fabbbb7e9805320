/*
 * Compares the bird's flight time with a bindable value, by a method chosen in the task's
 * parameters.
 */
#include "behaviour/hugebird/CheckFlyTime.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string CheckFlyTime::GetLabel() const {
    return "Fly Time" + std::string(engine::CompareLabel(checkType)) + value.ToString();
}

bool CheckFlyTime::Check(RNPC& unit) {
    const auto* bird = dynamic_cast<const HugeBurbird*>(&unit);
    // The cast is tested first, so another kind of unit fails whatever comparison is chosen.
    return bird != nullptr && engine::Compare(bird->flyTime, checkType, value.GetValue(), kTolerance);
}

STONETOWER_TASK(CheckFlyTime, t) {
    t.Param("checkType", &CheckFlyTime::checkType).Param("value", &CheckFlyTime::value);
}

}  // namespace Ruvan
