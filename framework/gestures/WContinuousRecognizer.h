#pragma once

#include "framework/gestures/WRecognizer.h"

namespace Ruvan {

// A gesture that lasts while exactly `inputCount` fingers are down: it may call back every frame,
// and once the finger count changes after it did, it sends one end record.
template <typename T>
class WContinuousRecognizer : public WRecognizer<T> {
  public:
    // True in a frame where the gesture can act.
    bool Recognize() override {
        if (!WRecognizer<T>::Recognize()) return false;
        if (WInputController::GetInputCount() == this->GetInputCount()) return true;
        if (_recognizeSucc) {
            T end;
            end.inputEnd = true;
            this->Callback(end);
            _recognizeSucc = false;
        }
        return false;
    }

    void InvokeCallback() override {
        _recognizeSucc = true;
        WRecognizer<T>::InvokeCallback();
    }

  protected:
    bool _recognizeSucc = false;
};

}  // namespace Ruvan
