/*
 * Moves one clip's time, fires the clip events it passes and the end callback, then steps the
 * blend weight. Advance does one update and hands moving looping clips to AdvanceLooping; both
 * fire events through FireForward and FireBackward, which call into the player. A callback may
 * stop, restart or seek this same state, and each of those raises generation_. Code that runs
 * callbacks therefore saves the number first and gives up its remaining work when it has changed,
 * so the callback's new position is not overwritten.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/StepToward.h"

namespace engine {
namespace {

// A looping clip much shorter than a frame wraps many times; past this many wraps in one update the
// rest of the frame is skipped (its events would only repeat).
constexpr int kMaxWrapsPerUpdate = 64;

}  // namespace

AnimationState::AnimationState(AnimationLayer& layer, ClipRef clip) : layer_(layer), clip_(std::move(clip)) {}

int AnimationState::GetLayerIndex() const {
    return layer_.GetIndex();
}

void AnimationState::SetTime(float seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0f;
    // Lets an event exactly at the new time fire on the next update that moves.
    fresh_ = true;
    ++generation_;
}

float AnimationState::GetNormalizedTime() const {
    const float length = GetLength();
    return length > 0.0f ? time_ / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalized) {
    SetTime(normalized * GetLength());
}

void AnimationState::Stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    weight_ = 0.0f;
    targetWeight_ = 0.0f;
    fadeSpeed_ = 0.0f;
    time_ = 0.0f;
    fresh_ = true;
    ++generation_;
    // Told last, once the fields are reset, and not again when a stopped state is stopped twice.
    if (wasPlaying) layer_.StateStopped(*this);
}

void AnimationState::Begin(bool fromStart) {
    if (fromStart || !playing_) {
        // Backward playback begins at the clip's end.
        time_ = speed_ < 0.0f ? GetLength() : 0.0f;
        fresh_ = true;
        ++generation_;
    }
    playing_ = true;
}

void AnimationState::FadeTo(float weight, float fadeDuration) {
    targetWeight_ = weight;
    if (fadeDuration <= 0.0f) {
        weight_ = weight;
        fadeSpeed_ = 0.0f;
    } else {
        // Weight per second for a full 0 to 1 fade: 0.25 s gives 4, so going from 0.5 to 1 takes
        // only 0.125 s.
        fadeSpeed_ = 1.0f / fadeDuration;
    }
}

void AnimationState::Advance(float dt, AnimationPlayer& player) {
    const std::uint64_t generation = generation_;
    const float length = GetLength();
    const float delta = dt * speed_;
    const bool inclusive = fresh_;
    // At speed 0 the flag survives, so an event at the start time waits for the first real
    // movement.
    if (delta != 0.0f) fresh_ = false;

    if (length <= 0.0f) {
        // A clip of no length is at its end from the start.
        if (inclusive && !FireForward(0.0f, 0.0f, true, player)) return;
        // Cleared even when delta is 0, or the events at time 0 would fire again every update.
        fresh_ = false;
        FireEnd();
        if (!Unchanged(generation)) return;
    } else if (IsLooping() && delta != 0.0f) {
        AdvanceLooping(delta, inclusive, player);
        if (!Unchanged(generation)) return;
    } else if (delta > 0.0f) {
        const float from = time_;
        // Time may run past the length, but events are cut off there. With length 0.8, time 0.7
        // and delta 0.2, time becomes 0.9 and events up to 0.8 fire; later updates find none, only
        // the end.
        time_ = from + delta;
        if (!FireForward(from, std::min(time_, length), inclusive, player)) return;
        if (time_ >= length) {
            FireEnd();
            if (!Unchanged(generation)) return;
        }
    } else if (delta < 0.0f) {
        const float from = time_;
        time_ = from + delta;
        if (!FireBackward(std::max(time_, 0.0f), from, inclusive, player)) return;
        if (time_ <= 0.0f) {
            FireEnd();
            if (!Unchanged(generation)) return;
        }
    } else if (!IsLooping()) {
        // Standing still: at its end it still reports the end every update.
        const bool atEnd = speed_ < 0.0f ? time_ <= 0.0f : time_ >= length;
        if (atEnd) {
            FireEnd();
            if (!Unchanged(generation)) return;
        }
    }

    if (weight_ != targetWeight_) {
        // Uses dt rather than delta, so playing speed does not change how long a fade takes.
        weight_ = StepToward(weight_, targetWeight_, fadeSpeed_ * dt);
        if (weight_ <= 0.0f && targetWeight_ <= 0.0f) Stop();
    }
}

void AnimationState::AdvanceLooping(float delta, bool inclusive, AnimationPlayer& player) {
    const std::uint64_t generation = generation_;
    const float length = GetLength();
    float t = time_;
    float remaining = delta;
    for (int wraps = 0;; ++wraps) {
        if (wraps == kMaxWrapsPerUpdate) {
            // fmod keeps the sign of remaining, so backward is counted down from the end: length
            // 0.5 and remaining -1.2 give -0.2, hence 0.3.
            t = remaining > 0.0f ? std::fmod(remaining, length) : length + std::fmod(remaining, length);
            break;
        }
        if (remaining > 0.0f) {
            const float end = t + remaining;
            if (end < length) {
                if (!FireForward(t, end, inclusive, player)) return;
                t = end;
                break;
            }
            if (!FireForward(t, length, inclusive, player)) return;
            // With length 1, t 0.9 and delta 0.3, this lap uses 0.1 and the next starts at 0 with
            // 0.2 left.
            remaining -= length - t;
            t = 0.0f;
        } else {
            const float end = t + remaining;
            if (end > 0.0f) {
                if (!FireBackward(end, t, inclusive, player)) return;
                t = end;
                break;
            }
            if (!FireBackward(0.0f, t, inclusive, player)) return;
            remaining += t;
            t = length;
        }
        // A new lap includes its first instant, which the previous lap did not reach.
        inclusive = true;
        time_ = t;
        FireEnd();
        if (!Unchanged(generation)) return;
        // The next update starts exclusive, as fresh_ is already false, so these events do not
        // fire twice.
        if (remaining == 0.0f) {
            // Exactly at the wrap: the events at the new lap's start fire now.
            const bool unchanged = delta > 0.0f ? FireForward(0.0f, 0.0f, true, player)
                                                : FireBackward(length, length, true, player);
            if (!unchanged) return;
            break;
        }
    }
    time_ = t;
}

bool AnimationState::FireForward(float lo, float hi, bool inclusive, AnimationPlayer& player) {
    const std::uint64_t generation = generation_;
    for (const ClipEvent& event : clip_->Events()) {
        // Stopping here relies on events being in ascending time order.
        if (event.time > hi) break;
        if (event.time < lo || (event.time == lo && !inclusive)) continue;
        player.FireClipEvent(*this, event);
        if (!Unchanged(generation)) return false;
    }
    return true;
}

bool AnimationState::FireBackward(float lo, float hi, bool inclusive, AnimationPlayer& player) {
    const std::uint64_t generation = generation_;
    const auto& events = clip_->Events();
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->time < lo) break;
        if (it->time > hi || (it->time == hi && !inclusive)) continue;
        player.FireClipEvent(*this, *it);
        if (!Unchanged(generation)) return false;
    }
    return true;
}

void AnimationState::FireEnd() {
    if (!onEnd_) return;
    // A copy: the callback may clear or replace itself.
    const std::function<void()> callback = onEnd_;
    callback();
}

}  // namespace engine
