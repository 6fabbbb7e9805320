#pragma once

#include <memory>

#include "framework/gestures/WContinuousRecognizer.h"

namespace Ruvan {

// Calls back every frame while `inputCount` fingers are down (with the ray test, only while the
// first finger came down on an object).
class WDragRecognizer : public WContinuousRecognizer<WDragData> {
  public:
    static std::shared_ptr<WDragRecognizer> Register(WCallback<WDragData> callback, int inputCount,
                                                     bool rayFlag);
    bool Recognize() override;
};

}  // namespace Ruvan
