#pragma once

#include <utility>

#include "engine/core/Clock.h"
#include "framework/gestures/WRecognizer.h"

namespace Ruvan {

// A gesture of single events (a tap, a swipe) made `_time` times in a row: the callback runs when
// the last event of the sequence comes between `minInterval` and `maxInterval` seconds after its
// first. An event happens in a frame where exactly `inputCount` fingers are down and each is
// eligible. Time-outs are noticed at the next event; time is real time since start-up.
template <typename T>
class WDiscreteRecognizer : public WRecognizer<T> {
  public:
    float minInterval = 0.0f;
    float maxInterval = 0.0f;

    using WRecognizer<T>::Init;
    // Also the length of the sequence and the bounds of its duration.
    void Init(WCallback<T> callback, int time, float minSeconds, float maxSeconds, int inputCount,
              bool rayFlag) {
        SetTime(time);
        minInterval = minSeconds;
        maxInterval = maxSeconds;
        WRecognizer<T>::Init(std::move(callback), inputCount, rayFlag);
    }

    bool Recognize() override {
        if (!WRecognizer<T>::Recognize()) return false;
        const int count = WInputController::GetInputCount();
        if (count == 0 || count != this->GetInputCount()) return false;
        for (int id = 0; id < this->GetInputCount(); ++id)
            if (!IsEligible(id)) return false;

        const float now = engine::Time::RealtimeSinceStartup();
        if (_currTime > 0 && now - _currInterval > maxInterval) {
            _currTime = 0;
            _currInterval = now;
        } else if (_currTime == 0) {
            _currInterval = now;
        }
        if (_currTime < _time - 1) {
            ++_currTime;
            return true;
        }
        const float elapsed = now - _currInterval;
        if (elapsed >= minInterval && elapsed <= maxInterval) this->InvokeCallback();
        _currTime = 0;
        return true;
    }

    virtual bool IsEligible(int /*id*/) { return false; }

    int GetTime() const { return _time; }
    void SetTime(int time) {
        if (time <= 0) {
            engine::Log::Warning("time is illegal");
            return;
        }
        _time = time;
    }

  protected:
    int _currTime = 0;
    float _currInterval = 0.0f;
    int _time = 1;
};

}  // namespace Ruvan
