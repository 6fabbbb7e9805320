/*
 * Turns a time on a tween's own timeline into a loop number and a position inside that loop, which
 * the subclass applies. GoTo calls Startup once the delay has passed and before the first Apply.
 * GoTo and Rewind both leave a killed tween, or one whose target is lost, as it stands.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double TweenBase::FullDuration() const {
    if (LoopCount() < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + LoopDuration() * LoopCount();
}

double TweenBase::FiniteEnd() const {
    return static_cast<double>(delay) + LoopDuration() * std::max(1, LoopCount());
}

void TweenBase::GoTo(double t) {
    if (killed || TargetLost()) return;
    if (t < delay) {
        Rewind();
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    const double length = LoopDuration();
    const double local = t - delay;
    const std::int64_t count = LoopCount();
    std::int64_t loop = 0;
    double position = length;
    if (length > 0.0) {
        loop = static_cast<std::int64_t>(std::floor(local / length));
        position = local - static_cast<double>(loop) * length;
    }
    // With delay 1, length 2 and 3 loops, t = 4.5 gives loop 1 at position 1.5. At t = 7 the floor
    // gives loop 3, one too many, so it becomes loop 2 at position 2, the end of the last loop.
    if (count >= 0 && (loop >= count || length <= 0.0)) {
        loop = count - 1;
        position = length;
    }
    const bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
    Apply(loop, position, reversed);
}

void TweenBase::Rewind() {
    if (!started || killed || TargetLost()) return;
    RewindApplied();
}

bool TweenBase::HoldersLive() const {
    for (const TweenBase* t = this; t->nested;) {
        const std::shared_ptr<TweenBase> up = t->holder.lock();
        if (up == nullptr || up->killed) return false;
        t = up.get();
    }
    return true;
}

}  // namespace engine
