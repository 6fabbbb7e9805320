/*
 * Reads the flag that the take-off sets at its clip's end and the fall clears after its landed
 * clip.
 */
#include "behaviour/hugebird/CheckIsFlying.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string CheckIsFlying::GetLabel() const {
    return "IsFlying";
}

bool CheckIsFlying::Check(RNPC& unit) {
    const auto* bird = dynamic_cast<const HugeBurbird*>(&unit);
    return bird != nullptr && bird->isFlying;
}

STONETOWER_TASK(CheckIsFlying, /*t*/) {}

}  // namespace Ruvan
