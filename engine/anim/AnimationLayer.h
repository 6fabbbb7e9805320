#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationMask.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/FadeMode.h"

namespace engine {

class AnimationPlayer;

// One layer of a player: its states (one per clip played on it), its blend weight and an optional
// mask. Playing a clip makes its state the layer's current one and fades the others out; when the
// layer itself has faded to weight 0 its states stop. Playing on a layer that is at (or fading to)
// weight 0 fades the layer back in with the clip.
class AnimationLayer {
  public:
    AnimationLayer(AnimationPlayer& player, int index);
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    int GetIndex() const { return index_; }
    AnimationPlayer& GetPlayer() const { return player_; }

    // At once: the others stop. A state already playing goes on where it is.
    AnimationState* Play(const ClipRef& clip);
    // Over `fadeDuration` seconds (0 or less: at once) in the given mode. Null for a null clip.
    AnimationState* Play(const ClipRef& clip, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed);

    // The clip's state plays on this layer and is not fading out.
    bool IsPlaying(const ClipRef& clip) const;
    // Some state plays on this layer and is not fading out.
    bool IsPlaying() const;
    // The clip's state on this layer, if it was ever played here.
    AnimationState* GetState(const ClipRef& clip) const;
    // The state played last on this layer, until it stops.
    AnimationState* GetCurrentState() const { return current_; }
    const std::vector<std::unique_ptr<AnimationState>>& States() const { return states_; }

    // Stops every state of the layer at once (its weight stays).
    void Stop();

    float GetWeight() const { return weight_; }
    float GetTargetWeight() const { return targetWeight_; }
    // At once.
    void SetWeight(float weight);
    // Moves the weight to `targetWeight` over `duration` seconds (at once when 0 or less).
    void StartFade(float targetWeight, float duration);

    const MaskRef& GetMask() const { return mask_; }
    void SetMask(MaskRef mask) { mask_ = std::move(mask); }

  private:
    friend class AnimationPlayer;
    friend class AnimationState;

    AnimationState& StateFor(const ClipRef& clip);
    void Advance(float dt);
    // Advance would change nothing: no states, no fade.
    bool HasWork() const { return weight_ != targetWeight_ || !states_.empty(); }
    void StateStopped(AnimationState& state);

    AnimationPlayer& player_;
    int index_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationState* current_ = nullptr;
    MaskRef mask_;
    float weight_ = 1.0f;
    float targetWeight_ = 1.0f;
    float fadeSpeed_ = 0.0f;
};

}  // namespace engine
