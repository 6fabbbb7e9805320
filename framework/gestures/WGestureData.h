#pragma once

#include <memory>

#include "framework/gestures/WInputData.h"
#include "framework/gestures/WInputEnums.h"

namespace Ruvan {

// The records a recognizer hands its callbacks, a new one per call. The input map is the
// controller's own (shared, not copied); the end record of a continuous gesture has none.
struct WInputsData {
    std::shared_ptr<WInputDataDic> inputDataDic;
};

struct WContinuousData : WInputsData {
    bool inputEnd = false;  // the one record sent when the gesture ends
};

struct WDiscreteData : WInputsData {};

struct WDragData : WContinuousData {};
struct WPressData : WContinuousData {};

struct WPinchData : WContinuousData {
    float degree = 1.0f;  // spread now / spread in the previous frame
};

struct WTwistData : WContinuousData {
    float deltaAngle = 0.0f;  // degrees turned since the previous frame, averaged over the fingers
};

struct WTapDownData : WDiscreteData {};
struct WTapUpData : WDiscreteData {};

struct WSwipeData : WDiscreteData {
    Direction8Enum direction8 = Direction8Enum::NONE;
    Direction4Enum direction4 = Direction4Enum::NONE;
};

}  // namespace Ruvan
