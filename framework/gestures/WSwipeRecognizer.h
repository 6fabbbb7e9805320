#pragma once

#include <memory>

#include "framework/gestures/WDiscreteRecognizer.h"

namespace Ruvan {

// Fingers moved beyond the swipe distance: on release, or (`judgeByDis`) as soon as the first
// finger has gone that far, once per touch. The record says the way, in four or eight directions
// (`isDir8`), or NONE when the fingers went different ways.
class WSwipeRecognizer : public WDiscreteRecognizer<WSwipeData> {
  public:
    bool isDir8 = false;
    bool judgeByDis = false;

    static std::shared_ptr<WSwipeRecognizer> Register(WCallback<WSwipeData> callback, bool isDir8,
                                                      bool judgeByDis, int time, float minInterval,
                                                      float maxInterval, int inputCount, bool rayFlag);
    using WDiscreteRecognizer::Init;
    void Init(WCallback<WSwipeData> callback, bool isDir8, bool judgeByDis, int time, float minInterval,
              float maxInterval, int inputCount, bool rayFlag);
    bool IsEligible(int id) override;
    WSwipeData GetT() override;

  private:
    bool _judged = false;
};

}  // namespace Ruvan
