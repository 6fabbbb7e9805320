#pragma once

#include "engine/anim/AnimationClip.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

// The octobit (unit type 300 and its variants): a small flier that hops through the air between
// firing positions (its flight tasks play its clips) and shoots straight ahead; types 304 and
// above fire a fan of three.
class Octobit : public RNPC {
  public:
    using RNPC::Initialize;

    static constexpr std::int32_t kFanType = 304;
    // The fan's side shots lean this much of the right direction to either side.
    static constexpr float kFanSpread = 0.25f;

    // Special attacks 0 and 1 (0.2 s and 0.3 s), then the non-player set-up.
    void Initialize(const RUnitDataData& data) override;
    // One forward shot, or the fan of three for the bigger types; nothing without a weapon.
    void Attack() override;

    // Set on the template; the flight tasks play them.
    engine::ClipRef animFly;
    engine::ClipRef animFlyUp;
    engine::ClipRef animFlyDown;
    engine::ClipRef animLanded;
};

}  // namespace Ruvan
