#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Ruvan {

// The shots of one volley of the hero's ranged weapon, from its four path counts: where each shot
// starts relative to the hero and where it flies, in the world, for a hero turned `yaw` degrees
// from world forward about the up axis (+z toward +x is +90). Pure: the hero hands it a list to
// fill, so a volley allocates nothing once the list has grown.
class PlayerVolley {
  public:
    // How the hero's shot pattern stands for this volley.
    struct Pattern {
        std::int32_t forward = 0;
        std::int32_t backward = 0;
        std::int32_t sideways = 0;
        std::int32_t angled = 0;
        // Degrees between angled shots (the hero's spread, or 30 in omnidirection mode).
        float spread = 0.0f;
        // +1 or -1: the side the odd sideways and angled shots take this volley.
        std::int32_t attackSide = 1;
        // The spacing of parallel shots.
        float bulletDis = 0.5f;
        float yaw = 0.0f;
    };
    // One shot: its start point relative to the hero's position (at shot height) and its heading.
    struct Shot {
        engine::Vector3 offset{0.0f};
        engine::Vector3 direction{0.0f};
    };

    // The shot height every offset carries.
    static constexpr float kShotHeight = 1.2f;

    // Replaces `shots` with the volley: the forward paths side by side one unit ahead, the
    // backward ones one unit behind, the sideways ones out to the right and left (an odd one on
    // the side `attackSide` picks: the left when it is negative), then the angled fans to the
    // right and left, each shot `spread` degrees further out (the odd one on the right when
    // `attackSide` is negative).
    static void Build(const Pattern& pattern, std::vector<Shot>& shots);
};

}  // namespace Ruvan
