#include "framework/gestures/WTapDownRecognizer.h"

namespace Ruvan {

std::shared_ptr<WTapDownRecognizer> WTapDownRecognizer::Register(WCallback<WTapDownData> callback, int time,
                                                                 float minInterval, float maxInterval,
                                                                 int inputCount, bool rayFlag) {
    auto recognizer = std::make_shared<WTapDownRecognizer>();
    recognizer->Init(std::move(callback), time, minInterval, maxInterval, inputCount, rayFlag);
    return recognizer;
}

void WTapDownRecognizer::Init(WCallback<WTapDownData> callback, int time, float minInterval,
                              float maxInterval, int inputCount, bool rayFlag) {
    SetSequence(time, minInterval, maxInterval);
    WDiscreteRecognizer::Init(std::move(callback), inputCount, rayFlag);
}

bool WTapDownRecognizer::IsEligible(int id) {
    const WInputData* input = WInputController::GetInputById(id);
    return input != nullptr && input->statu == engine::TouchPhase::Began;
}

}  // namespace Ruvan
