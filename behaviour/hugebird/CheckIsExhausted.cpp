/*
 * Asks the bird itself whether it is exhausted, after a cast that turns any other kind of unit
 * into a plain false.
 */
#include "behaviour/hugebird/CheckIsExhausted.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string CheckIsExhausted::GetLabel() const {
    return "IsExhausted";
}

bool CheckIsExhausted::Check(RNPC& unit) {
    const auto* bird = dynamic_cast<const HugeBurbird*>(&unit);
    return bird != nullptr && bird->isExhausted();
}

STONETOWER_TASK(CheckIsExhausted, /*t*/) {}

}  // namespace Ruvan
