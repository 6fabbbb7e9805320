#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The wand 20117 that fires one shot per path in a rising fan. Its shot is not built yet; the
// factory makes it by id.
class FireworksWand : public RWeapon {};

}  // namespace Ruvan
