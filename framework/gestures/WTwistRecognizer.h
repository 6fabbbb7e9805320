#pragma once

#include <memory>
#include <vector>

#include "framework/gestures/WContinuousRecognizer.h"

namespace Ruvan {

// Two or more fingers turning about the centre where they came down: calls back in frames where
// every finger turned the same way, with the mean turn since the previous frame.
class WTwistRecognizer : public WContinuousRecognizer<WTwistData> {
  public:
    static std::shared_ptr<WTwistRecognizer> Register(WCallback<WTwistData> callback, int inputCount,
                                                      bool rayFlag);
    bool Recognize() override;
    int GetInputCount() const override { return _inputCount; }
    void SetInputCount(int count) override { SetInputCountAtLeast(count, 2); }
    WTwistData GetT() override;

  private:
    void Begin(int count);
    bool Turn(int count);

    engine::Vector2 _centerPos{0.0f};
    std::vector<float> _lastAngle;
    std::vector<float> _currAngle;
    std::vector<float> _angleDiff;
    float _deltaAngle = 0.0f;
};

}  // namespace Ruvan
