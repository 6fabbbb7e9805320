#pragma once

#include "npcs/base/RNPC.h"

namespace Ruvan {

// The follower in the hero's chain (unit type 12001). So far its return to full size after a
// cleared wave; its growth, its place in the chain and its tree come with the followers.
class Fatty : public RNPC {
  public:
    // Full size again (with an out-back tween over 0.5 s, or at once) and no longer a phantom.
    void ResetScale(bool withAnim);

    float _currentScale = 1.0f;
};

}  // namespace Ruvan
