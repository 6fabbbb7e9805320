#pragma once

#include <memory>

#include "framework/gestures/WDiscreteRecognizer.h"

namespace Ruvan {

// Fingers coming down (`_time` times in a row for a multi-tap).
class WTapDownRecognizer : public WDiscreteRecognizer<WTapDownData> {
  public:
    static std::shared_ptr<WTapDownRecognizer> Register(WCallback<WTapDownData> callback, int time,
                                                        float minInterval, float maxInterval, int inputCount,
                                                        bool rayFlag);
    bool IsEligible(int id) override;
};

}  // namespace Ruvan
