#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationLayer;
class AnimationPlayer;

// One clip on one layer of a player: its time, playing speed, blend weight and end callback. The
// player owns its states and keeps each for its whole life, so game code may hold one by
// Ref<AnimationState> across frames (it reads null once the player is gone).
//
// A state plays until it is stopped or faded out. A clip that does not loop holds its last pose
// after its end and keeps playing; its end callback is called in every update that finds it at or
// past its end (the start, when the speed is negative), so a callback that must run once clears
// the events first. A looping clip calls it each time it wraps.
class AnimationState : public Object {
  public:
    AnimationState(AnimationLayer& layer, ClipRef clip);

    const ClipRef& GetClip() const { return clip_; }
    const std::string& GetName() const { return clip_->GetName(); }
    float GetLength() const { return clip_->GetLength(); }
    bool IsLooping() const { return clip_->IsLooping(); }
    int GetLayerIndex() const;

    // Playing and not fading out.
    bool IsPlaying() const { return playing_ && targetWeight_ > 0.0f; }
    // Still advancing, fading out included.
    bool IsActive() const { return playing_; }

    float GetTime() const { return time_; }
    // Events between the old and the new time are skipped.
    void SetTime(float seconds);
    // Time divided by the length (0 for a clip of no length).
    float GetNormalizedTime() const;
    void SetNormalizedTime(float normalized);

    // 1 plays forward at the clip's rate, 2 twice as fast, a negative speed plays backward.
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    float GetWeight() const { return weight_; }
    float GetTargetWeight() const { return targetWeight_; }
    bool IsFading() const { return weight_ != targetWeight_; }

    // Called when playback reaches the end (see above); replaces an earlier callback.
    void SetOnEnd(std::function<void()> callback) { onEnd_ = std::move(callback); }
    bool HasOnEnd() const { return static_cast<bool>(onEnd_); }
    // Clears the end callback. The clip's own events stay: they are content.
    void ClearEvents() { onEnd_ = nullptr; }

    // At once: weight 0, time back to the start, no longer playing.
    void Stop();

  private:
    friend class AnimationLayer;

    // Starts playing; from the beginning when asked or when it was not playing.
    void Begin(bool fromStart);
    void FadeTo(float weight, float fadeDuration);
    // One frame of `dt` seconds of the player's clock: time, clip events, end callback, then weight.
    void Advance(float dt, AnimationPlayer& player);
    void AdvanceLooping(float delta, bool inclusive, AnimationPlayer& player);
    // Fires the clip's events with lo < t <= hi going forward, or lo <= t < hi going backward, each
    // end inclusive when `inclusive`. False when a callback restarted, moved or stopped the state.
    bool FireForward(float lo, float hi, bool inclusive, AnimationPlayer& player);
    bool FireBackward(float lo, float hi, bool inclusive, AnimationPlayer& player);
    void FireEnd();
    bool Unchanged(std::uint64_t generation) const { return playing_ && generation_ == generation; }

    AnimationLayer& layer_;
    ClipRef clip_;
    std::function<void()> onEnd_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f;
    // Counts restarts, time changes and stops, so an update can tell that a callback moved it.
    std::uint64_t generation_ = 0;
    bool playing_ = false;
    // No time has passed since the state (re)started: an event at the start time still fires.
    bool fresh_ = true;
};

}  // namespace engine
