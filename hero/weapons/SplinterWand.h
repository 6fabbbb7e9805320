#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The wand 20113 whose one shot splits into a fan. Its shot is not built yet; the factory makes it
// by id.
class SplinterWand : public RWeapon {};

}  // namespace Ruvan
