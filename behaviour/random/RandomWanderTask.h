#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Math.h"

namespace Ruvan {

// The random walk family: one steering step toward a random point of the enemies' part of the
// arena, kept across ticks and drawn again only once the unit comes within 0.5 of it (never while
// a detour runs). The family differs in pace: a plain move (the walking flag only, no move type,
// clip or clip speed), a walk, or a run.
class RandomWanderTask : public NPCActionTask {
  public:
    static constexpr float kArriveDistance = 0.5f;

    // The unit's own radius, kept from the arena's edges.
    float unitRadius = 0.0f;
    engine::Vector3 _targetPos{0.0f};
    engine::Vector3 _refVec{0.0f};

  protected:
    enum class Pace { Move, Walk, Run };
    explicit RandomWanderTask(Pace pace) : pace_(pace) {}

    // The first target point.
    std::string OnInit() override;
    void Start(RNPC& unit) override;

  private:
    Pace pace_;
};

}  // namespace Ruvan
