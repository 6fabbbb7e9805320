#pragma once

#include "engine/core/Component.h"

namespace Ruvan {

// A pickup lying on the ground: a coin, heart or crystal. So far only what the monsters' searches
// read: whether it waits to be removed. Still to come: its kinds, its flight, being picked up.
class RDropItem : public engine::Component {
  public:
    bool isCoin = false;
    bool waitDespawn = false;
};

}  // namespace Ruvan
