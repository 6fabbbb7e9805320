#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks the particle system on its object as a UI effect: it belongs to the canvas it is under and
// is drawn with the canvas, in its order, its particles' positions and sizes counted in canvas
// units times `scale`, not in the world view.
class UIParticle : public Component {
  public:
    float scale = 1.0f;
};

}  // namespace engine
