#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light of the scene: a point light reaches `range` around its object; a directional one shines
// along the object's forward axis everywhere.
class Light : public Component {
  public:
    LightType type = LightType::Point;
    float range = 10.0f;
    float intensity = 1.0f;
    Color color = kWhite;
    float spotAngle = 30.0f;  // degrees, for spot lights
};

}  // namespace engine
