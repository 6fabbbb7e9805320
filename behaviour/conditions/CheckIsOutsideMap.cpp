/*
 * Compares the unit's z with the arena's upper z limit alone, so leaving by the sides or the near
 * edge does not count.
 */
#include "behaviour/conditions/CheckIsOutsideMap.h"

#include "engine/bt/TaskRegistry.h"
#include "engine/core/SceneObject.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"

namespace Ruvan {

std::string CheckIsOutsideMap::GetLabel() const {
    return "IsOutside";
}

bool CheckIsOutsideMap::Check(RNPC& unit) {
    return unit.GetObject().GetTransform().GetPosition().z > MapBoundary::MaxZ;
}

STONETOWER_TASK(CheckIsOutsideMap, /*t*/) {}

}  // namespace Ruvan
