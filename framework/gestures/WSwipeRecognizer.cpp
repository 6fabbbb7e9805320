/*
 * Decides when a moved finger counts as a swipe and which way the fingers went together.
 * IsEligible answers for one finger, while GetT compares the ways of the fingers when the record
 * is built. A way runs from where the finger came down to where it is now, not along the last
 * frame's step.
 */
#include "framework/gestures/WSwipeRecognizer.h"

namespace Ruvan {

namespace {

// The first finger's way, or NONE as soon as a later finger went another way.
template <typename D>
D CommonWay(int count, D (*way)(engine::Vector2, engine::Vector2)) {
    // A missing finger is skipped. If finger 0 is the missing one the result is NONE whatever the
    // others did: common stays NONE, and a differing way returns NONE too.
    D common = D::NONE;
    for (int id = 0; id < count; ++id) {
        const WInputData* input = WInputController::GetInputById(id);
        if (input == nullptr) continue;
        const D here = way(input->startPos, input->pos);
        if (id == 0) {
            common = here;
        } else if (here != common) {
            return D::NONE;
        }
    }
    return common;
}

}  // namespace

std::shared_ptr<WSwipeRecognizer> WSwipeRecognizer::Register(WCallback<WSwipeData> callback, bool isDir8,
                                                             bool judgeByDis, int time, float minInterval,
                                                             float maxInterval, int inputCount,
                                                             bool rayFlag) {
    return Create<WSwipeRecognizer>(std::move(callback), isDir8, judgeByDis, time, minInterval, maxInterval,
                                    inputCount, rayFlag);
}

void WSwipeRecognizer::Init(WCallback<WSwipeData> callback, bool dir8, bool byDistance, int time,
                            float minInterval, float maxInterval, int inputCount, bool rayFlag) {
    isDir8 = dir8;
    judgeByDis = byDistance;
    WDiscreteRecognizer::Init(std::move(callback), time, minInterval, maxInterval, inputCount, rayFlag);
}

bool WSwipeRecognizer::IsEligible(int id) {
    const WInputData* input = WInputController::GetInputById(id);
    if (input == nullptr) return false;
    if (!judgeByDis) return input->statu == engine::TouchPhase::Ended && WInputController::IsSwipe(id);
    // One flag for the recognizer: reported once per touch, and only for the first finger.
    if (_judged) {
        if (input->statu != engine::TouchPhase::Began) return false;
        _judged = false;
    }
    // Frames short of the swipe distance leave the flag down; the frame that reaches it raises the
    // flag and returns true, and later frames return false until a Began clears it.
    if (!WInputController::IsSwipe(id)) return false;
    _judged = true;
    return true;
}

WSwipeData WSwipeRecognizer::GetT() {
    WSwipeData data = WDiscreteRecognizer::GetT();
    // One direction field is filled and the other stays as the base record had it, so a listener
    // must read the one that matches isDir8.
    if (isDir8) {
        data.direction8 = CommonWay<Direction8Enum>(GetInputCount(), &WInputController::CalDirection8);
    } else {
        data.direction4 = CommonWay<Direction4Enum>(GetInputCount(), &WInputController::CalDirection4);
    }
    return data;
}

}  // namespace Ruvan
