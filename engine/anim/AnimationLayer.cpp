/*
 * Runs one layer of an animation player. Playing a clip finds or makes its state and fades the
 * others out; the per-frame step then moves the layer weight before the playing states. Both share
 * the weight, its target and the fade speed, and equal weight and target mean no fade is running.
 */
#include "engine/anim/AnimationLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/StepToward.h"
#include "engine/services/Log.h"

namespace engine {

AnimationLayer::AnimationLayer(AnimationPlayer& player, int index) : player_(player), index_(index) {}

AnimationState* AnimationLayer::Play(const ClipRef& clip) {
    return Play(clip, 0.0f, FadeMode::FixedSpeed);
}

AnimationState* AnimationLayer::Play(const ClipRef& clip, float fadeDuration, FadeMode mode) {
    if (!clip) {
        Log::Warning("Play was given no clip");
        return nullptr;
    }
    if (!std::isfinite(fadeDuration)) fadeDuration = 0.0f;
    AnimationState& state = StateFor(clip);
    state.Begin(mode == FadeMode::FromStart);
    state.FadeTo(1.0f, fadeDuration);
    for (const auto& other : states_) {
        if (other.get() == &state || !other->playing_) continue;
        // A state already at weight 0 has nothing to blend out, so it stops at once even in a
        // timed fade.
        if (fadeDuration <= 0.0f || other->weight_ <= 0.0f)
            other->Stop();
        else
            other->FadeTo(0.0f, fadeDuration);
    }
    if (targetWeight_ <= 0.0f) StartFade(1.0f, fadeDuration);
    current_ = &state;
    player_.StatePlayed(state);
    return &state;
}

bool AnimationLayer::IsPlaying(const ClipRef& clip) const {
    const AnimationState* state = GetState(clip);
    return state != nullptr && state->IsPlaying();
}

bool AnimationLayer::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->IsPlaying(); });
}

AnimationState* AnimationLayer::GetState(const ClipRef& clip) const {
    if (!clip) return nullptr;
    // Clips match by pointer: two clip objects made from the same file get a state each.
    for (const auto& state : states_)
        if (state->GetClip() == clip) return state.get();
    return nullptr;
}

void AnimationLayer::Stop() {
    for (const auto& state : states_)
        state->Stop();
}

void AnimationLayer::SetWeight(float weight) {
    // Equal weight and target end a running fade. Stopping the states at 0 is left to StartFade
    // and Advance.
    weight_ = targetWeight_ = std::clamp(weight, 0.0f, 1.0f);
    fadeSpeed_ = 0.0f;
}

void AnimationLayer::StartFade(float targetWeight, float duration) {
    targetWeight = std::clamp(targetWeight, 0.0f, 1.0f);
    if (duration <= 0.0f || !std::isfinite(duration)) {
        SetWeight(targetWeight);
        if (weight_ <= 0.0f) Stop();
        return;
    }
    targetWeight_ = targetWeight;
    // From 1 to 0.25 in 0.5 s the speed is 1.5 per second, so a 0.1 s frame asks for a step of
    // 0.15.
    fadeSpeed_ = std::abs(targetWeight_ - weight_) / duration;
    player_.LayerMayWork(index_);
}

AnimationState& AnimationLayer::StateFor(const ClipRef& clip) {
    if (AnimationState* existing = GetState(clip)) return *existing;
    states_.push_back(std::make_unique<AnimationState>(*this, clip));
    player_.LayerMayWork(index_);
    return *states_.back();
}

void AnimationLayer::Advance(float dt) {
    if (weight_ != targetWeight_) {
        weight_ = StepToward(weight_, targetWeight_, fadeSpeed_ * dt);
        if (weight_ <= 0.0f && targetWeight_ <= 0.0f) Stop();
    }
    // By index and up to the count at the start: callbacks may play clips that are new here, and
    // those start advancing next frame.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The state is on the heap, so this reference survives a callback that grows the vector.
        AnimationState& state = *states_[i];
        if (!state.playing_) continue;
        state.Advance(dt, player_);
        if (!player_.IsActiveAndEnabled()) return;
    }
}

void AnimationLayer::StateStopped(AnimationState& state) {
    // A state fading out can stop after a newer clip became current; that must not clear the newer
    // one.
    if (current_ == &state) current_ = nullptr;
    player_.StateStopped(state);
}

}  // namespace engine
