#pragma once

#include "engine/core/Math.h"

namespace Ruvan {

class RNPC;

// One marching step down the arena (-z), turning aside where a unit of the same side or the tower
// blocks the way; `refVec` is the caller's smoothing velocity of the turn.
void StepDownArena(RNPC& unit, bool run, engine::Vector3& refVec);

}  // namespace Ruvan
