#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace Ruvan {

// Marks a point light of a map or a portal: how far it reaches, how bright and what colour it is.
// Units and planar shadows near it turn toward it.
class LightData : public engine::Component {
  public:
    float range = 3.0f;
    float intensity = 1.0f;
    engine::Color color = engine::kWhite;
};

}  // namespace Ruvan
