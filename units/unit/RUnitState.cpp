/*
 * Overrides the default invincible flag; flags not listed keep their in-class defaults.
 */
#include "units/unit/RUnitState.h"

namespace Ruvan {

RUnitState::RUnitState(bool phantom) : isInvincible(false), isPhantom(phantom) {}

}  // namespace Ruvan
