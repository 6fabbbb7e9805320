#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/FadeMode.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on layers of a model and calls the operations their events name. Layer 0 is the
// whole body; the others (created when first asked for) usually carry a mask. Every frame, after
// Update and the step sequences, the player advances its states on the scaled clock: clip events
// fire once each time playback passes their time (several times in a frame that covers several
// laps), and end callbacks run, all inside that update.
//
// An event calls the operation registered under its name (ClipOperations) on the components of
// this player's object; an operation no component has is logged once per player.
//
// When its object is deactivated (a pooled object going back to its pool), the player stops every
// state and clears their end callbacks.
class AnimationPlayer : public Component {
  public:
    static constexpr int kDefaultLayers = 4;
    static constexpr int kMaxLayers = 16;
    static_assert(kMaxLayers <= 32, "a layer's bit in layersWithWork_");

    AnimationPlayer();
    ~AnimationPlayer() override;

    // Layer `index`, made on first use; null (with an error logged) outside 0 to kMaxLayers - 1.
    AnimationLayer* Layer(int index);
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    // On the whole component: on layer 0.
    AnimationState* Play(const ClipRef& clip);
    AnimationState* Play(const ClipRef& clip, float fadeDuration, FadeMode mode = FadeMode::FixedSpeed);

    // On any layer, not fading out.
    bool IsPlaying(const ClipRef& clip) const;
    bool IsPlaying() const;
    // The clip's state on the lowest layer that has one.
    AnimationState* GetState(const ClipRef& clip) const;
    // The state played last on any layer, until it stops.
    AnimationState* GetCurrentState() const { return current_; }

    // Every layer.
    void Stop();

    // A paused player does not advance: no time passes, no event fires.
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Advances by `dt` seconds now. The frame does this by itself; tests and tools may call it.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationLayer;
    friend class AnimationState;

    void AdvanceFrame();
    void FireClipEvent(const AnimationState& state, const ClipEvent& event);
    void StatePlayed(AnimationState& state) { current_ = &state; }
    void StateStopped(AnimationState& state);
    // A layer that gets a state or starts a fade may have work from now on.
    void LayerMayWork(int index) { layersWithWork_ |= 1u << index; }

    // Kept in place (a deque never moves them) and together: every frame walks them for each player.
    std::deque<AnimationLayer> layers_;
    AnimationState* current_ = nullptr;
    // A bit for each layer that may have work (see LayerMayWork), cleared when it has none: a frame
    // reads only those layers, not every one.
    std::uint32_t layersWithWork_ = 0;
    std::set<std::string> missingReported_;
    bool paused_ = false;
    bool hooked_ = false;
};

}  // namespace engine
