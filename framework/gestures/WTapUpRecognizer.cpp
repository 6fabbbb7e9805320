#include "framework/gestures/WTapUpRecognizer.h"

namespace Ruvan {

std::shared_ptr<WTapUpRecognizer> WTapUpRecognizer::Register(WCallback<WTapUpData> callback, int time,
                                                             float minInterval, float maxInterval,
                                                             int inputCount, bool rayFlag) {
    auto recognizer = std::make_shared<WTapUpRecognizer>();
    recognizer->Init(std::move(callback), time, minInterval, maxInterval, inputCount, rayFlag);
    return recognizer;
}

void WTapUpRecognizer::Init(WCallback<WTapUpData> callback, int time, float minInterval, float maxInterval,
                            int inputCount, bool rayFlag) {
    SetSequence(time, minInterval, maxInterval);
    WDiscreteRecognizer::Init(std::move(callback), inputCount, rayFlag);
}

bool WTapUpRecognizer::IsEligible(int id) {
    const WInputData* input = WInputController::GetInputById(id);
    return input != nullptr && input->statu == engine::TouchPhase::Ended &&
           WInputController::IsStay(input->startPos, input->pos);
}

}  // namespace Ruvan
