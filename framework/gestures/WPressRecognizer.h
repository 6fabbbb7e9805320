#pragma once

#include <memory>

#include "framework/gestures/WContinuousRecognizer.h"

namespace Ruvan {

// Fingers held still: calls back every frame while every finger stays near where it came down
// and the first has been held at least `minDuration` seconds.
class WPressRecognizer : public WContinuousRecognizer<WPressData> {
  public:
    static std::shared_ptr<WPressRecognizer> Register(WCallback<WPressData> callback, float minDuration,
                                                      int inputCount, bool rayFlag);
    using WContinuousRecognizer::Init;
    void Init(WCallback<WPressData> callback, float minDuration, int inputCount, bool rayFlag);
    bool Recognize() override;

    float GetMinDuration() const { return _minDuration; }
    void SetMinDuration(float seconds);

  private:
    float _minDuration = 0.0f;
};

}  // namespace Ruvan
