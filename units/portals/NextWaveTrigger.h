#pragma once

#include "units/portals/PortalContact.h"

namespace Ruvan {

// The next-wave trigger of a cleared wave: standing in it for a second starts the next wave.
class NextWaveTrigger : public PortalContact {
  public:
    // Every portal closed, the next wave started.
    void Teleport() override;

  protected:
    std::int32_t PortalBarStyle() const override { return 0; }
};

}  // namespace Ruvan
