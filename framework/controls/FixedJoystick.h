#pragma once

#include "framework/controls/Joystick.h"

namespace Ruvan {

// A joystick whose base stays where the template puts it.
class FixedJoystick : public Joystick {};

}  // namespace Ruvan
