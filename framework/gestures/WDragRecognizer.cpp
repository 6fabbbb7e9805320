/*
 * Runs a drag callback in frames that pass the base class's finger count test and, when asked for,
 * the test for an object under finger 0.
 */
#include "framework/gestures/WDragRecognizer.h"

namespace Ruvan {

std::shared_ptr<WDragRecognizer> WDragRecognizer::Register(WCallback<WDragData> callback, int inputCount,
                                                           bool rayFlag) {
    return Create<WDragRecognizer>(std::move(callback), inputCount, rayFlag);
}

bool WDragRecognizer::Recognize() {
    // The base call comes first because it also sends the end record when the finger count
    // changes.
    if (!WContinuousRecognizer::Recognize()) return false;
    if (rayFlag) {
        const WInputData* first = WInputController::GetInputById(0);
        if (first == nullptr || engine::IsNull(first->selection)) return false;
    }
    InvokeCallback();
    return true;
}

}  // namespace Ruvan
