#pragma once

#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/physics/RaycastHit.h"

namespace Ruvan {

// One finger (or mouse button) as the gesture controller samples it each frame. Positions are
// screen pixels; times are real seconds since start-up.
struct WInputData {
    engine::TouchPhase statu = engine::TouchPhase::Began;
    engine::Vector2 startPos{0.0f};
    float startTime = 0.0f;
    float duration = 0.0f;
    engine::Vector2 deltaPos{0.0f};
    engine::Vector2 pos{0.0f};
    // The ray test of the recognizer that last looked at this finger when it came down.
    engine::RaycastHit hit;
    engine::Ref<engine::SceneObject> selection;
};

// Input records by id: the touch index 0-4, or 0 and 1 for the mouse.
using WInputDataDic = std::map<int, WInputData>;

}  // namespace Ruvan
