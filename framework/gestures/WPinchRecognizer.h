#pragma once

#include <memory>

#include "framework/gestures/WContinuousRecognizer.h"

namespace Ruvan {

// Two or more fingers spreading or closing: calls back every frame with how the fingers' mean
// distance from their centre changed since the previous frame.
class WPinchRecognizer : public WContinuousRecognizer<WPinchData> {
  public:
    static std::shared_ptr<WPinchRecognizer> Register(WCallback<WPinchData> callback, int inputCount,
                                                      bool rayFlag);
    bool Recognize() override;
    int GetInputCount() const override { return _inputCount; }
    void SetInputCount(int count) override { SetInputCountAtLeast(count, 2); }
    WPinchData GetT() override;

  private:
    engine::Vector2 _centerPos{0.0f};
    float _dis = 0.0f;
    float _lastDis = 0.0f;
    float _degree = 1.0f;
};

}  // namespace Ruvan
