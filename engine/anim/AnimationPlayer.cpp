#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/ClipOperations.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {

// Templates name it; what it plays is set by code (clips are fields of the game's components).
STONETOWER_COMPONENT(AnimationPlayer, c) {
    static_cast<void>(c);
}

AnimationPlayer::AnimationPlayer() {
    for (int i = 0; i < kDefaultLayers; ++i)
        layers_.emplace_back(*this, i);
}

AnimationPlayer::~AnimationPlayer() = default;

AnimationLayer* AnimationPlayer::Layer(int index) {
    if (index < 0 || index >= kMaxLayers) {
        Log::Error(Format("Animation layer {0} does not exist (0 to {1})", index, kMaxLayers - 1));
        return nullptr;
    }
    while (static_cast<int>(layers_.size()) <= index)
        layers_.emplace_back(*this, static_cast<int>(layers_.size()));
    return &layers_[static_cast<std::size_t>(index)];
}

AnimationState* AnimationPlayer::Play(const ClipRef& clip) {
    return layers_[0].Play(clip);
}

AnimationState* AnimationPlayer::Play(const ClipRef& clip, float fadeDuration, FadeMode mode) {
    return layers_[0].Play(clip, fadeDuration, mode);
}

bool AnimationPlayer::IsPlaying(const ClipRef& clip) const {
    for (const auto& layer : layers_)
        if (layer.IsPlaying(clip)) return true;
    return false;
}

bool AnimationPlayer::IsPlaying() const {
    for (const auto& layer : layers_)
        if (layer.IsPlaying()) return true;
    return false;
}

AnimationState* AnimationPlayer::GetState(const ClipRef& clip) const {
    for (const auto& layer : layers_)
        if (AnimationState* state = layer.GetState(clip)) return state;
    return nullptr;
}

void AnimationPlayer::Stop() {
    for (auto& layer : layers_)
        layer.Stop();
}

void AnimationPlayer::Advance(float dt) {
    if (paused_ || !(dt >= 0.0f)) return;
    // Layers made by callbacks start next frame.
    const std::size_t count = layers_.size();
    // Only a layer's callbacks can end this player, so whether it still runs is asked after each
    // layer advanced, and before that only at the first layer with nothing to play or fade: a
    // player that is not running stops there.
    bool runningKnown = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t bit = 1u << i;
        // No layer from here on has work: nothing further would advance.
        if ((layersWithWork_ & ~(bit - 1u)) == 0) return;
        if ((layersWithWork_ & bit) != 0) {
            if (AnimationLayer& layer = layers_[i]; layer.HasWork()) {
                layer.Advance(dt);
                if (!IsActiveAndEnabled()) return;
                runningKnown = true;
                continue;
            }
            layersWithWork_ &= ~bit;
        }
        if (!runningKnown) {
            if (!IsActiveAndEnabled()) return;
            runningKnown = true;
        }
    }
}

void AnimationPlayer::OnEnable() {
    if (hooked_) return;
    Runtime::Current().Stage(FrameStage::AfterUpdate).Add(this, &AnimationPlayer::AdvanceFrame);
    hooked_ = true;
}

void AnimationPlayer::OnDisable() {
    // A pooled object comes back with nothing playing and no callback of its former life.
    for (auto& layer : layers_) {
        layer.Stop();
        for (const auto& state : layer.States())
            state->ClearEvents();
    }
    if (!hooked_) return;
    Runtime::Current().Stage(FrameStage::AfterUpdate).Remove(this, &AnimationPlayer::AdvanceFrame);
    hooked_ = false;
}

void AnimationPlayer::AdvanceFrame() {
    if (IsPendingDestroy()) return;
    Advance(Time::DeltaTime());
}

void AnimationPlayer::FireClipEvent(const AnimationState& state, const ClipEvent& event) {
    if (ClipOperations::Invoke(GetObject(), event.operation, event.argument)) return;
    if (!missingReported_.insert(event.operation).second) return;
    Log::Warning(Format("Clip \"{0}\" calls \"{1}\", which no component of \"{2}\" has", state.GetName(),
                        event.operation, GetObject().GetName()));
}

void AnimationPlayer::StateStopped(AnimationState& state) {
    if (current_ == &state) current_ = nullptr;
}

}  // namespace engine
