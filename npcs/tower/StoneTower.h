#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// The friendly tower every battle level defends. Its shots, runes, warnings and fall are not built
// yet: so far the radius that distances to it leave out.
class StoneTower : public RNPC {
  public:
    float colliderRadius = 0.0f;
};

}  // namespace Ruvan
