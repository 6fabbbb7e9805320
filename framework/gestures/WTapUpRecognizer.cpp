/*
 * Makes a finger eligible when it is released close to its starting point, and hands the repeat
 * count and intervals to the inherited set-up.
 */
#include "framework/gestures/WTapUpRecognizer.h"

namespace Ruvan {

std::shared_ptr<WTapUpRecognizer> WTapUpRecognizer::Register(WCallback<WTapUpData> callback, int time,
                                                             float minInterval, float maxInterval,
                                                             int inputCount, bool rayFlag) {
    return Create<WTapUpRecognizer>(std::move(callback), time, minInterval, maxInterval, inputCount, rayFlag);
}

bool WTapUpRecognizer::IsEligible(int id) {
    const WInputData* input = WInputController::GetInputById(id);
    // Duration is not tested here, so a long still hold passes too.
    return input != nullptr && input->statu == engine::TouchPhase::Ended &&
           WInputController::IsStay(input->startPos, input->pos);
}

}  // namespace Ruvan
