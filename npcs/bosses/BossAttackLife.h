#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "hero/hitobjects/RHitObjectHandle.h"

namespace engine {
class Component;
class Tween;
class TweenBase;
}  // namespace engine

namespace Ruvan {

class RTimer;

// What a boss's attacks leave running between frames: the step sequences that resume each frame,
// the frame timers, the tweens and the touch hit objects that ride on the boss. The boss keeps one
// and hands it what its attacks start; at the boss's death everything still running ends, so no
// attack of a dead boss goes on striking, and a pooled boss starts its next life with nothing left.
class BossAttackLife {
  public:
    // Runs `routine` as a step sequence on the boss's component.
    engine::RoutineId Start(engine::Component& boss, engine::Routine routine);
    void Track(std::shared_ptr<RTimer> timer);
    void Track(const std::shared_ptr<engine::TweenBase>& tween);
    void Track(const engine::Tween& tween);
    void Track(RHitObject* touch);

    // The step sequences stopped, the timers removed, the tweens killed where they stand and the
    // touch hit objects ended through their own end (hit effect and despawn flag).
    void EndAll(engine::Component& boss);
    // Whether anything it was given is still running (step sequences count until ended).
    bool IsEmpty() const;

  private:
    // Drops what has finished by itself, so a long fight keeps the lists short.
    void Prune();

    std::vector<engine::RoutineId> _routines;
    std::vector<std::shared_ptr<RTimer>> _timers;
    std::vector<std::weak_ptr<engine::TweenBase>> _tweens;
    std::vector<RHitObjectHandle> _touches;
};

}  // namespace Ruvan
