/*
 * Applies settings and commands to the tween core that copies of a handle share, so a change
 * through one copy shows in the others. Setters and readings need only a core, while Kill,
 * Complete and Restart also need it not to be killed.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1, the one value for endless loops.
        core_->loops = loops < 0 ? -1 : loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const TweenTarget& target) {
    if (core_) {
        core_->target = target.GetRef();
        core_->hasTarget = target.IsAlive();
        // Tracking comes after the target is stored, so the manager is given a core that already
        // has the new one.
        Tweens::Manager().Track(core_);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Completion runs before this function sets the killed flag. A plain kill only sets the flag,
    // leaving the property at its current value.
    if (complete) Tweens::Manager().Complete(*core_);
    core_->killed = true;
}

void Tween::Complete() {
    if (IsActive()) Tweens::Manager().Complete(*core_);
}

void Tween::Restart() {
    if (IsActive()) Tweens::Manager().Restart(*core_);
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->LoopDuration());
}

float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

}  // namespace engine
