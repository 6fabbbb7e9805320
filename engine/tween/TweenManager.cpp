/*
 * Advances the root tweens once a frame and completes, restarts or kills them on request. A kill
 * only sets a flag; Update drops flagged tweens after its loop, so callbacks can kill while the
 * list is being walked. Beside the list, byTarget_ files tweens by target address, and filed_
 * answers quickly when an address has none. Calls that can reach game code go through Guarded, so
 * one throwing tween does not stop the others.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/tween/TweenBase.h"

namespace engine {
namespace {

// Float frame times summed up can fall a hair short of a duration.
constexpr double kEndSlack = 1e-6;

}  // namespace

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    runtime_.Stage(FrameStage::AfterUpdate).Add(ListenerId::Keyed(this, 0), [this] { Update(); });
}

// The runtime's stages go before its systems, so there is no listener left to remove.
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<TweenBase> tween) {
    if (tween == nullptr) return;
    // Update compares this stamp with the current frame and uses a time step of 0 when they match.
    tween->freshFrame = runtime_.GetClock().frameCount;
    Track(tween);
    tweens_.push_back(std::move(tween));
}

void TweenManager::Track(const std::shared_ptr<TweenBase>& tween) {
    if (tween == nullptr || !tween->hasTarget || IsNull(tween->target)) return;
    // Filter and map must be filled together: KillFiled trusts a negative answer from the filter
    // and would miss a tween filed in the map alone.
    filed_.Add(tween->target.Get());
    byTarget_[tween->target.Get()].push_back(tween);
}

template <typename F>
void TweenManager::Guarded(TweenBase& tween, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        tween.killed = true;
        Log::Error(std::string("A tween threw and was killed: ") + e.what());
    } catch (...) {
        tween.killed = true;
        Log::Error("A tween threw an unknown exception and was killed");
    }
}

void TweenManager::Update() {
    const Clock& clock = runtime_.GetClock();
    updating_ = true;
    // By index: callbacks may add tweens, which start in this same pass.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, not a reference: a callback that adds a tween may reallocate the
        // vector, and the tween must outlive its own step.
        const std::shared_ptr<TweenBase> tween = tweens_[i];
        if (tween->killed || tween->nested) continue;
        if (tween->TargetLost()) {
            tween->killed = true;
            continue;
        }
        if (!tween->playing) continue;
        double dt = tween->unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        if (tween->freshFrame == clock.frameCount) dt = 0.0;
        tween->elapsed += dt;
        const double full = tween->FullDuration();
        // Endless tweens have an infinite full time and so do not end here. For a full time of
        // 0.5, an elapsed 0.4999995 already counts as the end and is raised to 0.5.
        const bool ends = tween->elapsed + kEndSlack >= full;
        if (ends) tween->elapsed = full;
        Guarded(*tween, [&] {
            tween->GoTo(tween->elapsed);
            // Applying the value can run code that kills this tween; its completion callback is
            // then skipped.
            if (ends && !tween->killed) Finish(*tween);
        });
    }
    updating_ = false;
    // Tweens taken into a sequence leave the list too, since the sequence drives them. Their
    // entries in byTarget_ stay, so kills by target still reach them.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
    PruneFiled();
}

void TweenManager::PruneFiled() {
    // Rebuilt from the keys that survive, which also clears out addresses whose tweens are gone.
    filed_.Clear();
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        const Object* target = it->first;
        std::erase_if(it->second, [target](const std::weak_ptr<TweenBase>& filed) {
            const std::shared_ptr<TweenBase> tween = filed.lock();
            // A tween given a new target is filed again by Track; the entry under its old target
            // is dropped here.
            return tween == nullptr || tween->killed || tween->target.Get() != target;
        });
        if (it->second.empty()) {
            it = byTarget_.erase(it);
        } else {
            filed_.Add(target);
            ++it;
        }
    }
}

void TweenManager::Finish(TweenBase& tween) {
    // The state is settled before the callback runs, so the callback sees a finished tween.
    // Restart works from there only for a tween with autoKill off, because it ignores killed ones.
    tween.complete = true;
    tween.playing = false;
    if (tween.autoKill) tween.killed = true;
    if (tween.onComplete) {
        // Copied because the callback may replace or clear onComplete while it is running.
        const auto callback = tween.onComplete;
        callback();
    }
}

void TweenManager::Complete(TweenBase& tween) {
    if (tween.killed || tween.nested || tween.complete) return;
    if (tween.TargetLost()) {
        tween.killed = true;
        return;
    }
    tween.elapsed = tween.FiniteEnd();
    Guarded(tween, [&] {
        tween.GoTo(tween.elapsed);
        if (!tween.killed) Finish(tween);
    });
}

void TweenManager::Restart(TweenBase& tween) {
    if (tween.killed || tween.nested) return;
    // Rewind comes first, putting the start values back before the clock is reset. Elapsed time
    // includes the delay, so the delay is waited out again.
    Guarded(tween, [&] { tween.Rewind(); });
    tween.elapsed = 0.0;
    tween.complete = false;
    tween.playing = true;
    tween.freshFrame = runtime_.GetClock().frameCount;
}

int TweenManager::Kill(const Ref<const Object>& target, bool complete) {
    if (IsNull(target)) return 0;
    return KillFiled(target.Get(), complete);
}

int TweenManager::KillTargets(std::span<const Object* const> targets, bool complete) {
    int count = 0;
    // Most targets of a despawn have nothing filed: the filter answers without the call.
    for (const Object* target : targets)
        if (filed_.MayContain(target)) count += KillFiled(target, complete);
    return count;
}

int TweenManager::KillFiled(const Object* target, bool complete) {
    // Kill comes here without asking the filter first, so the test is repeated for it.
    if (!filed_.MayContain(target)) return 0;
    const auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return 0;
    // Locked first: completion callbacks may make tweens, which files more under this target.
    std::vector<std::shared_ptr<TweenBase>> tweens;
    tweens.reserve(found->second.size());
    for (const std::weak_ptr<TweenBase>& filed : found->second)
        if (std::shared_ptr<TweenBase> tween = filed.lock()) tweens.push_back(std::move(tween));
    int count = 0;
    for (const std::shared_ptr<TweenBase>& tween : tweens) {
        // The entry may be stale until the next prune, so the target is compared again. A tween
        // filed twice under one target is counted once, as the first pass marks it killed.
        if (tween->killed || !tween->hasTarget || IsNull(tween->target) || tween->target.Get() != target)
            continue;
        // Inside a sequence that has ended or was killed: nothing of it runs any more.
        if (!tween->HoldersLive()) continue;
        // A tween inside a sequence is stopped where it stands; its sequence goes on.
        if (complete && !tween->nested) Complete(*tween);
        // Set after Complete, which returns at once for a killed tween. It also kills tweens that
        // have autoKill off and would otherwise stay.
        tween->killed = true;
        ++count;
    }
    return count;
}

int TweenManager::KillIf(const TweenBase::TargetTest& isTarget, bool complete) {
    int count = 0;
    // A copy: completion callbacks may make or kill tweens.
    const auto tweens = tweens_;
    for (const auto& tween : tweens) {
        if (tween->killed || tween->nested) continue;
        // A sequence that matches is killed as a whole and counts as one; otherwise the test goes
        // on to the tweens inside it. Those are not completed, since KillNested is not told about
        // `complete`.
        if (tween->hasTarget && !IsNull(tween->target) && isTarget(tween->target)) {
            if (complete) Complete(*tween);
            tween->killed = true;
            ++count;
        } else {
            count += tween->KillNested(isTarget);
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    const auto tweens = tweens_;
    for (const auto& tween : tweens) {
        if (complete) Complete(*tween);
        tween->killed = true;
    }
    // During Update the index loop is still walking this list, so the flagged tweens are left for
    // its own clean-up.
    if (!updating_) tweens_.clear();
}

bool TweenManager::IsTweening(const Ref<const Object>& target) const {
    if (IsNull(target)) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        // Looks at root tweens only, unlike Kill: a paused tween, or one inside a sequence, does
        // not count.
        return !t->killed && !t->nested && t->playing && t->hasTarget && t->target == target;
    });
}

int TweenManager::ActiveCount() const {
    // Paused tweens and finished ones that stay are counted as well.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace engine
