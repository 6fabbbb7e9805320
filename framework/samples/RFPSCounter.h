#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ruvan {

// A frame-rate overlay whose settings exist without any counting or drawing.
class RFPSCounter : public engine::Component {
  public:
    struct ScreenRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    ScreenRect startRect;
    bool updateColor = true;
    bool allowDrag = false;
    float frequency = 0.5f;
    int nbDecimal = 1;
    float accum = 0.0f;
    int frames = 0;
    engine::Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sFPS;
    std::string style;
};

}  // namespace Ruvan
