/*
 * Makes a finger eligible while its phase is Began, and hands the repeat count and intervals to
 * the inherited set-up.
 */
#include "framework/gestures/WTapDownRecognizer.h"

namespace Ruvan {

std::shared_ptr<WTapDownRecognizer> WTapDownRecognizer::Register(WCallback<WTapDownData> callback, int time,
                                                                 float minInterval, float maxInterval,
                                                                 int inputCount, bool rayFlag) {
    return Create<WTapDownRecognizer>(std::move(callback), time, minInterval, maxInterval, inputCount,
                                      rayFlag);
}

// A finger that stays down stops being eligible once its phase moves on; an id without a record is
// not eligible.
bool WTapDownRecognizer::IsEligible(int id) {
    const WInputData* input = WInputController::GetInputById(id);
    return input != nullptr && input->statu == engine::TouchPhase::Began;
}

}  // namespace Ruvan
