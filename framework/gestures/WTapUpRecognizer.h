#pragma once

#include <memory>

#include "framework/gestures/WDiscreteRecognizer.h"

namespace Ruvan {

// Fingers lifted near where they came down (`_time` times in a row for a multi-tap).
class WTapUpRecognizer : public WDiscreteRecognizer<WTapUpData> {
  public:
    static std::shared_ptr<WTapUpRecognizer> Register(WCallback<WTapUpData> callback, int time,
                                                      float minInterval, float maxInterval, int inputCount,
                                                      bool rayFlag);
    bool IsEligible(int id) override;
};

}  // namespace Ruvan
