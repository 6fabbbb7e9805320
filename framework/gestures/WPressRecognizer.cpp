/*
 * Checks the held fingers from the last id down to 0, so that when the first finger's duration is
 * tested the others have already proved present and still.
 */
#include "framework/gestures/WPressRecognizer.h"

namespace Ruvan {

std::shared_ptr<WPressRecognizer> WPressRecognizer::Register(WCallback<WPressData> callback,
                                                             float minDuration, int inputCount,
                                                             bool rayFlag) {
    return Create<WPressRecognizer>(std::move(callback), minDuration, inputCount, rayFlag);
}

void WPressRecognizer::Init(WCallback<WPressData> callback, float minDuration, int inputCount, bool rayFlag) {
    SetMinDuration(minDuration);
    WContinuousRecognizer::Init(std::move(callback), inputCount, rayFlag);
}

void WPressRecognizer::SetMinDuration(float seconds) {
    // A negative value keeps the previous threshold; 0 is accepted and asks for no holding time.
    if (seconds < 0.0f) {
        engine::Log::Warning("minDuration can't smaller than 0");
        return;
    }
    _minDuration = seconds;
}

bool WPressRecognizer::Recognize() {
    if (!WContinuousRecognizer::Recognize()) return false;
    for (int id = GetInputCount() - 1; id >= 0; --id) {
        const WInputData* input = WInputController::GetInputById(id);
        if (input == nullptr || !WInputController::IsStay(input->startPos, input->pos)) return false;
        // With a minimum of 0.5 s, a first finger held for 0.6 s fires even if the second came
        // down 0.1 s ago.
        if (id == 0 && input->duration >= _minDuration) {
            InvokeCallback();
            return true;
        }
    }
    return false;
}

}  // namespace Ruvan
