#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

// A timeline of tweens and callbacks placed at times. Tweens run in the order they were added, so a
// later tween of the same property wins; each starts (captures its start value) when the timeline
// first reaches it. Callbacks run when the timeline passes their time going forwards.
class SequenceTimeline final : public TweenBase {
  public:
    double LoopDuration() const override { return duration_; }

    // Each returns false (and changes nothing) once the timeline has started.
    bool Append(std::shared_ptr<TweenBase> tween);
    bool Join(std::shared_ptr<TweenBase> tween);
    bool Insert(double time, std::shared_ptr<TweenBase> tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double time, std::function<void()> callback);

    int KillNested(const TargetTest& isTarget) override;

  protected:
    void Apply(std::int64_t loop, double position, bool reversed) override;
    void RewindApplied() override;

  private:
    struct Entry {
        double time = 0.0;
        std::shared_ptr<TweenBase> tween;  // null for a callback
        std::function<void()> callback;
        double applied = -1.0;  // the child time last applied; -1 before it started
    };

    bool CanChange() const;
    void Place(double time, std::shared_ptr<TweenBase> tween);
    // Applies time s of the current loop; callbacks run only going forwards.
    void RunTo(double s, bool forward);
    void RewindChildren();

    std::vector<Entry> entries_;
    double duration_ = 0.0;
    double lastPlaced_ = 0.0;  // where the last tween or interval began: Join starts there
    double lastTime_ = -1.0;   // the time of this loop applied last
    std::int64_t loop_ = -1;
};

}  // namespace engine
