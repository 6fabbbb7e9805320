/*
 * Registers a joystick that adds no fields or behaviour to Joystick.
 */
#include "framework/controls/FixedJoystick.h"

namespace Ruvan {

STONETOWER_COMPONENT(FixedJoystick, c) {
    c.Base<Joystick>();
}

}  // namespace Ruvan
