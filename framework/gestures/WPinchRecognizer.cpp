/*
 * Reports pinching as a ratio: the fingers' mean distance from their common centre in this frame
 * divided by that of the previous frame. Above 1 the fingers spread, below 1 they close. Recognize
 * stores the ratio before InvokeCallback, because the record is built by GetT, which reads it
 * back.
 */
#include "framework/gestures/WPinchRecognizer.h"

namespace Ruvan {

std::shared_ptr<WPinchRecognizer> WPinchRecognizer::Register(WCallback<WPinchData> callback, int inputCount,
                                                             bool rayFlag) {
    return Create<WPinchRecognizer>(std::move(callback), inputCount, rayFlag);
}

bool WPinchRecognizer::Recognize() {
    if (!WContinuousRecognizer::Recognize()) return false;
    const int count = GetInputCount();
    engine::Vector2 sum(0.0f);
    for (int id = 0; id < count; ++id) {
        const WInputData* input = WInputController::GetInputById(id);
        // A missing finger ends the frame here, so the second loop can dereference its inputs
        // unchecked.
        if (input == nullptr) return false;
        sum += input->pos;
    }
    _centerPos = sum / static_cast<float>(count);
    float spread = 0.0f;
    for (int id = 0; id < count; ++id)
        spread += glm::distance(WInputController::GetInputById(id)->pos, _centerPos);
    // Fingers at x 100 and 300 give centre 200 and mean distance 100; at 50 and 350 in the next
    // frame it is 150, so the degree becomes 1.5.
    _dis = spread / static_cast<float>(count);
    if (!_recognizeSucc) {
        // The first frame of a gesture compares with itself.
        _lastDis = _dis;
        _degree = 1.0f;
    } else {
        // Fingers that met in the previous frame give no ratio.
        _degree = _lastDis > 0.0f ? _dis / _lastDis : 0.0f;
    }
    InvokeCallback();
    _lastDis = _dis;
    return true;
}

WPinchData WPinchRecognizer::GetT() {
    WPinchData data = WContinuousRecognizer::GetT();
    data.degree = _degree;
    return data;
}

}  // namespace Ruvan
