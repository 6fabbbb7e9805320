/*
 * Measures how far the fingers turn about a fixed centre from one frame to the next. The frame in
 * which the last finger comes down goes to Begin, which stores the centre and starting angles;
 * later frames go to Turn, which needs them. GetT copies the mean turn that Turn has just stored.
 */
#include "framework/gestures/WTwistRecognizer.h"

namespace Ruvan {

std::shared_ptr<WTwistRecognizer> WTwistRecognizer::Register(WCallback<WTwistData> callback, int inputCount,
                                                             bool rayFlag) {
    return Create<WTwistRecognizer>(std::move(callback), inputCount, rayFlag);
}

bool WTwistRecognizer::Recognize() {
    if (!WContinuousRecognizer::Recognize()) return false;
    const int count = GetInputCount();
    const WInputData* last = WInputController::GetInputById(count - 1);
    if (last == nullptr) return false;
    // Begin and Turn dereference these records unchecked, so the whole set is tested first.
    for (int id = 0; id < count; ++id)
        if (WInputController::GetInputById(id) == nullptr) return false;
    if (last->statu == engine::TouchPhase::Began) {
        Begin(count);
        return false;
    }
    return Turn(count);
}

void WTwistRecognizer::Begin(int count) {
    const auto n = static_cast<std::size_t>(count);
    _lastAngle.assign(n, 0.0f);
    _currAngle.assign(n, 0.0f);
    _angleDiff.assign(n, 0.0f);
    engine::Vector2 sum(0.0f);
    for (int id = 0; id < count; ++id)
        sum += WInputController::GetInputById(id)->startPos;
    _centerPos = sum / static_cast<float>(count);
    for (int id = 0; id < count; ++id)
        _lastAngle[static_cast<std::size_t>(id)] =
            WInputController::CalAngle(_centerPos, WInputController::GetInputById(id)->pos);
}

bool WTwistRecognizer::Turn(int count) {
    // The size test also fails after a change of finger count, until the next Begin resizes the
    // arrays.
    const auto n = static_cast<std::size_t>(count);
    // A gesture that began before this recognizer was registered has no start to turn from.
    if (_lastAngle.size() != n) return false;
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        _currAngle[i] =
            WInputController::CalAngle(_centerPos, WInputController::GetInputById(static_cast<int>(i))->pos);
        float diff = _currAngle[i] - _lastAngle[i];
        // Takes the short way round where angles wrap: from 350 to 10 the raw difference is -340,
        // which becomes 20.
        if (diff > 180.0f) diff -= 360.0f;
        if (diff < -180.0f) diff += 360.0f;
        _angleDiff[i] = diff;
        // Updated even when the signs disagree below, so the next difference spans one frame and
        // not the rejected ones as well.
        _lastAngle[i] = _currAngle[i];
        sum += diff;
    }
    _deltaAngle = sum / static_cast<float>(count);
    // Comparing neighbours is enough to compare the whole set. Turns of 4 and 6 degrees report 5;
    // turns of 4 and -6 report nothing.
    for (std::size_t i = 1; i < n; ++i)
        if (!WInputController::IsSameSign(_angleDiff[i - 1], _angleDiff[i])) return false;
    InvokeCallback();
    return true;
}

WTwistData WTwistRecognizer::GetT() {
    WTwistData data = WContinuousRecognizer::GetT();
    data.deltaAngle = _deltaAngle;
    return data;
}

}  // namespace Ruvan
