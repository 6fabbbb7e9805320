#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// A handle to a tween (or sequence), kept by game code. A default handle, or one whose tween has
// been killed, does nothing and reads inactive; setters return the handle for chaining.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenBase> core) : core_(std::move(core)) {}

    // Not killed (a tween that kills itself at its end is inactive from then).
    bool IsActive() const { return core_ != nullptr && !core_->killed; }
    bool IsPlaying() const { return IsActive() && core_->playing; }
    bool IsComplete() const { return core_ != nullptr && core_->complete; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On unscaled time: it runs on while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);
    // Whether it is killed when it ends (the default); a kept tween can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(const TweenTarget& target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is (or, with `complete`, at its end with its callback first).
    void Kill(bool complete = false);
    void Complete();
    // From the start again, including the delay.
    void Restart();

    // Seconds: with loops, the delay plus every loop (infinite for endless loops); else one loop.
    float Duration(bool includeLoops = true) const;
    // Seconds of its own clock since it began, delay included.
    float Elapsed() const;

    const std::shared_ptr<TweenBase>& Core() const { return core_; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

  protected:
    std::shared_ptr<TweenBase> core_;
};

}  // namespace engine
