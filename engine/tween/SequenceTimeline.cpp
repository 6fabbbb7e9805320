/*
 * Collects tweens and callbacks with their start times, then drives them all from one clock. While
 * building, duration_ tracks the end and lastPlaced_ the point where Join attaches. While running,
 * Apply deals with the change from one loop to the next and RunTo brings the entries to a time
 * within the loop. Each entry's applied time tells whether its child has begun, so children are
 * rewound only if they were touched.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

bool SequenceTimeline::CanChange() const {
    if (started) {
        Log::Warning("A sequence cannot change once it has started");
        return false;
    }
    return !killed;
}

void SequenceTimeline::Place(double time, std::shared_ptr<TweenBase> tween) {
    // A held tween runs on the sequence's clock; endless loops would never let it end.
    tween->nested = true;
    // The link back is weak, so timeline and child don't keep each other alive.
    tween->holder = weak_from_this();
    // This comes before FullDuration is read, which would otherwise be infinite.
    if (tween->loops < 0) tween->loops = 1;
    duration_ = std::max(duration_, time + tween->FullDuration());
    lastPlaced_ = time;
    entries_.push_back(Entry{time, std::move(tween), nullptr});
}

bool SequenceTimeline::Append(std::shared_ptr<TweenBase> tween) {
    // After tweens of 2 and 3 seconds the end is 5. Joining one of 4 seconds then starts it at 2
    // and moves the end to 6.
    return Insert(duration_, std::move(tween));
}

bool SequenceTimeline::Join(std::shared_ptr<TweenBase> tween) {
    return Insert(lastPlaced_, std::move(tween));
}

bool SequenceTimeline::Insert(double time, std::shared_ptr<TweenBase> tween) {
    if (!CanChange()) return false;
    if (tween == nullptr || tween.get() == this || tween->nested || tween->killed || tween->started) {
        Log::Warning("Only a new tween that no sequence holds can join a sequence");
        return false;
    }
    Place(std::max(0.0, time), std::move(tween));
    return true;
}

bool SequenceTimeline::AppendInterval(double seconds) {
    if (!CanChange()) return false;
    // Set before the end moves, so a following Join starts with the interval, not after it.
    lastPlaced_ = duration_;
    duration_ += std::max(0.0, seconds);
    return true;
}

bool SequenceTimeline::PrependInterval(double seconds) {
    if (!CanChange()) return false;
    const double shift = std::max(0.0, seconds);
    for (auto& e : entries_)
        e.time += shift;
    duration_ += shift;
    // Join must still line up with the last tween, which has just moved too.
    lastPlaced_ += shift;
    return true;
}

bool SequenceTimeline::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

bool SequenceTimeline::InsertCallback(double time, std::function<void()> callback) {
    if (!CanChange() || !callback) return false;
    time = std::max(0.0, time);
    duration_ = std::max(duration_, time);
    // lastPlaced_ stays as it was, so a Join after a callback still pairs with the last tween or
    // interval.
    entries_.push_back(Entry{time, nullptr, std::move(callback)});
    return true;
}

int SequenceTimeline::KillNested(const TargetTest& isTarget) {
    int count = 0;
    for (auto& e : entries_) {
        if (e.tween == nullptr || e.tween->killed) continue;
        if (e.tween->hasTarget && !IsNull(e.tween->target) && isTarget(e.tween->target)) {
            // A match counts once and its own children aren't searched. The entry stays in place,
            // so the timeline keeps its length and RunTo skips the child.
            e.tween->killed = true;
            ++count;
        } else {
            count += e.tween->KillNested(isTarget);
        }
    }
    return count;
}

void SequenceTimeline::Apply(std::int64_t loop, double position, bool reversed) {
    if (loop != loop_) {
        // Finish the loop that was running (its callbacks included), then begin the new one.
        if (loop_ >= 0 && loop > loop_) {
            // Odd yoyo loops run backwards, so finishing one means reaching time 0 instead of the
            // end.
            const bool wasReversed = loopType == LoopType::Yoyo && loop_ % 2 == 1;
            RunTo(wasReversed ? 0.0 : duration_, !wasReversed);
            if (killed) return;
        }
        if (!reversed) {
            if (loop_ >= 0) RewindChildren();
            // A time below zero lets a callback placed at 0 pass the "after the last time" test in
            // RunTo.
            lastTime_ = -1.0;
        } else {
            lastTime_ = duration_;
        }
        loop_ = loop;
    }
    // Reversed, position 1 of a 5 second timeline is time 4.
    RunTo(reversed ? duration_ - position : position, !reversed);
}

void SequenceTimeline::RunTo(double s, bool forward) {
    const double from = lastTime_;
    const std::size_t n = entries_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Backwards, the latest entry goes first, so its rewind can't overwrite what an earlier
        // tween of the same property then applies.
        Entry& e = entries_[forward ? k : n - 1 - k];
        if (e.tween == nullptr) {
            // The last time is excluded and the new one included, so a callback at 0.5 runs in the
            // step from 0 to 0.5 and not again in the step from 0.5 to 1.
            if (forward && from < e.time && e.time <= s) {
                const auto callback = e.callback;
                callback();
                if (killed) return;
            }
            continue;
        }
        TweenBase& child = *e.tween;
        if (child.killed || child.TargetLost()) continue;
        double t = s - e.time;
        if (t < 0.0) {
            if (e.applied >= 0.0) {
                child.Rewind();
                e.applied = -1.0;
            }
            continue;
        }
        const double full = child.FullDuration();
        // Past its end a child is held at its full length; the comparison below then skips it
        // until the time moves back.
        t = std::min(t, full);
        if (t != e.applied) {
            // Worked out before applied is updated. A child of zero length also ends here, since
            // applied begins at -1.
            const bool ends = forward && t >= full && e.applied < full;
            child.GoTo(t);
            e.applied = t;
            if (ends && child.onComplete) {
                // The copy keeps the function alive if the callback replaces onComplete while it
                // is running.
                const auto callback = child.onComplete;
                callback();
                if (killed) return;
            }
        }
    }
    lastTime_ = s;
}

void SequenceTimeline::RewindChildren() {
    // Latest first, so where two tweens share a property the earlier one's start value stays.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->tween == nullptr || it->applied < 0.0) continue;
        it->tween->Rewind();
        it->applied = -1.0;
    }
    lastTime_ = -1.0;
}

void SequenceTimeline::RewindApplied() {
    RewindChildren();
    // Makes the next Apply begin afresh, with no earlier loop to finish.
    loop_ = -1;
}

}  // namespace engine
