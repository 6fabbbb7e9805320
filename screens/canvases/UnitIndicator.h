#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace Ruvan {

// The arrow the unit canvas puts at the top or bottom edge for a unit off screen above or below.
class UnitIndicator : public engine::Component {
  public:
    // The arrow, set on the template.
    engine::Ref<engine::Image> image;
    // Not claimed by any unit in this frame.
    bool despawnFlag = false;
};

}  // namespace Ruvan
