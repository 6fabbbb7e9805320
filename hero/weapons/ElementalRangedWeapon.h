#pragma once

#include "hero/weapons/RWeapon.h"

namespace Ruvan {

// Flame, frost and thunder wands and the elemental bows (20104-20106, 20300-20302): one elemental
// shot per cooldown, plain shots between. Its shooting is not built yet; the factory makes it by id.
class ElementalRangedWeapon : public RWeapon {};

}  // namespace Ruvan
