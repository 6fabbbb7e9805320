#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Ruvan {

// Ready-made UI objects built in code.
class RUIPrefabCreate {
  public:
    // A press button under `par`: an object "RPressButton" with an image, a button tinting that
    // image and an RPressButton, 160 x 40 at the centre of its parent.
    static engine::SceneObject* PressButtonInstance(engine::Transform* par);
};

}  // namespace Ruvan
