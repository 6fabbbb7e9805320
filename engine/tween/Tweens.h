#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/PropertyTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// Making and controlling the tweens of the current runtime.
class Tweens {
  public:
    static TweenManager& Manager();

    // A tween of any property: `getter` is read when the tween starts (after its delay), `setter`
    // is written every frame until the end value is reached after `duration` seconds. Neither is
    // called once `target` has been destroyed.
    template <typename T>
    static Tween To(const TweenTarget& target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                    float duration) {
        return Start(target, std::make_shared<PropertyTweener<T>>(std::move(getter), std::move(setter), end,
                                                                  duration));
    }

    // A new empty sequence.
    static Sequence NewSequence();

    // Every tween of `target` (also inside sequences); with `complete`, root tweens jump to their
    // end first. Returns how many were killed.
    static int Kill(const TweenTarget& target, bool complete = false);
    // Every tween whose target passes the test: the tweens of a group of objects in one pass.
    static int KillIf(const TweenBase::TargetTest& isTarget, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const TweenTarget& target);

    // The ease of tweens that are made from now on without one of their own.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Registers a tween made by a shortcut: its target, the default ease, and the manager.
    static Tween Start(const TweenTarget& target, std::shared_ptr<TweenBase> tween);
};

}  // namespace engine
