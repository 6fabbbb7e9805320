#pragma once

#include "engine/core/Component.h"

namespace Ruvan {

// The base of every screen. Until the screen system is built a screen is only known to be on
// screen or not.
class RUIBase : public engine::Component {
  public:
    bool isOnScreen = false;
};

}  // namespace Ruvan
