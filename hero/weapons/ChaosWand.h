#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// The charging wand 20114 that sprays a cone of bullets of random elements. Its shot is not built
// yet; the factory makes it by id.
class ChaosWand : public RWeapon {};

}  // namespace Ruvan
