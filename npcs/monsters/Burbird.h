#pragma once

#include "engine/anim/AnimationClip.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The bird (unit type 100): once its health falls below 70 % it rages, once and for good: twice
// as fast, a longer attack interval, a rush for its walk, after an angry clip during which its
// tree stands still.
class Burbird : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr float kFuryHealth = 0.7f;
    static constexpr float kFurySpeed = 2.0f;
    static constexpr float kFuryAttackRate = 1.5f;

    // The base's setter; then a living bird below 70 % of its maximum rages, the first time only.
    void SetHP(float value) override;
    // The non-player set-up, calm.
    void Initialize(const RUnitDataData& data) override;
    // The rage: faster, the tree stopped and the walk cleared while the angry clip plays, the rush
    // clip its walk from now on; the tree starts again when that clip ends, unless the bird died.
    void Furious();

    // Set on the template.
    engine::ClipRef animAngry;
    engine::ClipRef animRush;
    // True until the bird has raged.
    bool once = true;
};

}  // namespace Ruvan
