#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/AddressFilter.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenBase.h"

namespace engine {

class Runtime;

// Drives the root tweens of one runtime once a frame, in the AfterUpdate stage (after Update and
// the step sequences). A tween advances by the scaled or the unscaled frame time; in the frame it
// was made (or restarted) it starts but does not advance, so its time counts from then. It ends
// when its time is up: its end value is applied, its completion callback runs and, unless told to
// stay, it is killed. A tween whose target has been destroyed is killed without being applied.
class TweenManager {
  public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<TweenBase> tween);
    // Files a tween under its (new) target, so kills by target find it without a full scan.
    void Track(const std::shared_ptr<TweenBase>& tween);
    void Update();

    // Jumps to the end (the end of the first loop for endless loops) and completes.
    void Complete(TweenBase& tween);
    // Back to the start, playing again; nothing for a killed tween.
    void Restart(TweenBase& tween);
    // Every tween of the target, including those inside sequences; returns how many.
    int Kill(const Ref<const Object>& target, bool complete);
    // Every tween whose target passes the test (a target that is gone never does).
    int KillIf(const TweenBase::TargetTest& isTarget, bool complete);
    // Every tween of any of the targets, as Kill does for one; looks only at their own tweens.
    int KillTargets(std::span<const Object* const> targets, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Ref<const Object>& target) const;
    // Tweens that are neither killed nor held by a sequence.
    int ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  private:
    // Runs the end of a tween: completed, killed unless it stays, its callback.
    void Finish(TweenBase& tween);
    // Calls `step` on the tween; an exception kills the tween and is logged.
    template <typename F>
    void Guarded(TweenBase& tween, F&& step);

    // Kills the tweens filed under one target, in the order they were made.
    int KillFiled(const Object* target, bool complete);
    // Drops filed tweens that are gone, killed or now name another target.
    void PruneFiled();

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenBase>> tweens_;
    // Tweens (roots and those inside sequences) by the object they name. Killing the tweens of a
    // pooled object happens on every despawn; a scan of every tween there is quadratic in a busy
    // battle.
    std::unordered_map<const Object*, std::vector<std::weak_ptr<TweenBase>>> byTarget_;
    // Every key of byTarget_ (and some that left it): most despawned objects have no tweens.
    AddressFilter filed_;
    Ease defaultEase_ = kDefaultEase;
    bool updating_ = false;
};

}  // namespace engine
