/*
 * Forwards static calls to the TweenManager of the current runtime, looked up anew each time. New
 * tweens pass through Start, which must set the target before Add, because Add files the tween
 * under the target it has then.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"

namespace engine {

TweenManager& Tweens::Manager() {
    return Runtime::Current().Local<TweenManager>();
}

Tween Tweens::Start(const TweenTarget& target, std::shared_ptr<TweenBase> tween) {
    TweenManager& manager = Manager();
    tween->ease = manager.DefaultEase();
    tween->target = target.GetRef();
    // Stays false for a null target, so TargetLost cannot end such a tween.
    tween->hasTarget = target.IsAlive();
    manager.Add(tween);
    return Tween(std::move(tween));
}

Sequence Tweens::NewSequence() {
    auto timeline = std::make_shared<SequenceTimeline>();
    // A sequence begins without a target but is added like any root tween, so Update drives it.
    Start(nullptr, timeline);
    return Sequence(std::move(timeline));
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
    return Manager().Kill(target.GetRef(), complete);
}

int Tweens::KillIf(const TweenBase::TargetTest& isTarget, bool complete) {
    return Manager().KillIf(isTarget, complete);
}

void Tweens::KillAll(bool complete) {
    Manager().KillAll(complete);
}

bool Tweens::IsTweening(const TweenTarget& target) {
    return Manager().IsTweening(target.GetRef());
}

void Tweens::SetDefaultEase(Ease ease) {
    Manager().SetDefaultEase(ease);
}

Ease Tweens::DefaultEase() {
    return Manager().DefaultEase();
}

}  // namespace engine
