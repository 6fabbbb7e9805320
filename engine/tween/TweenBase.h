#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop runs backwards
};

// The timeline of one tween or sequence: delay, loops, ease and the moment it stands at. Game code
// holds Tween handles; the TweenManager drives the root tweens once a frame and sequences drive
// the tweens they hold.
class TweenBase : public std::enable_shared_from_this<TweenBase> {
  public:
    TweenBase() = default;
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // One loop's length in seconds, without the delay.
    virtual double LoopDuration() const = 0;
    // The delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    // The end of the last loop, or of the first one for endless loops.
    double FiniteEnd() const;
    int LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }

    // A target was given and has been destroyed: nothing of the tween runs any more.
    bool TargetLost() const { return hasTarget && IsNull(target); }

    // Puts the tween at time t of its own timeline (delay included). It starts (captures its start
    // values) the first time t passes the delay; then the value of that moment is applied.
    void GoTo(double t);
    // Back to the moment before it started: its start values applied again, if it had started.
    void Rewind();
    // Whether a tween's target is one of those asked for.
    using TargetTest = std::function<bool(const Ref<const Object>&)>;
    // Kills the tweens inside this one (sequences) whose target passes the test; returns how many.
    virtual int KillNested(const TargetTest& /*isTarget*/) { return 0; }

    // Settings.
    Ref<const Object> target;
    bool hasTarget = false;
    float delay = 0.0f;
    int loops = 1;  // -1 for ever; 0 counts as 1
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onComplete;

    // State.
    double elapsed = 0.0;
    int freshFrame = -1;  // the frame it was made or restarted in; it does not advance in that frame
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool nested = false;              // held by a sequence, which drives it
    std::weak_ptr<TweenBase> holder;  // that sequence

    // Held by sequences that are all still running (or not held at all).
    bool HoldersLive() const;

  protected:
    // Captures the start values.
    virtual void Startup() {}
    // Applies the moment `position` (0 to LoopDuration()) of loop `loop`; `reversed` for the
    // backward loops of a yoyo.
    virtual void Apply(std::int64_t loop, double position, bool reversed) = 0;
    // Applies the start values again.
    virtual void RewindApplied() = 0;
};

}  // namespace engine
