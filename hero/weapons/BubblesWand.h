#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The wand 20116 that blows one big bubble. Its shot is not built yet; the factory makes it by id.
class BubblesWand : public RWeapon {};

}  // namespace Ruvan
