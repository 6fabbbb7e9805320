#pragma once

#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/tween/TweenBase.h"

namespace engine {

// The value between a and b at share t (which may leave [0, 1] for overshooting eases).
template <typename T>
T TweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
// Rotations take the shortest way.
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t);
}

// Tweens one property, read through a getter when it starts and written through a setter, from
// its value at the start to an end value.
template <typename T>
class PropertyTweener final : public TweenBase {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTweener(Getter getter, Setter setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

    double LoopDuration() const override { return duration_ > 0.0f ? duration_ : 0.0; }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

  protected:
    void Startup() override { start_ = getter_(); }
    void Apply(std::int64_t /*loop*/, double position, bool reversed) override {
        const double length = LoopDuration();
        float progress = length > 0.0 ? static_cast<float>(position / length) : 1.0f;
        if (reversed) progress = 1.0f - progress;
        setter_(TweenLerp(start_, end_, EaseValue(ease, progress)));
    }
    void RewindApplied() override { setter_(start_); }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    float duration_;
};

}  // namespace engine
