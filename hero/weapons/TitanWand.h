#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The charging wand 20108 whose damage, size and range grow with the charge. Its charged shot is
// not built yet; the factory makes it by id.
class TitanWand : public RWeapon {};

}  // namespace Ruvan
