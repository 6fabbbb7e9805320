#pragma once

#include <string>

namespace Ruvan {

class RNPC;

// How an armed monster changes its behaviour when its arms change: it switches to the tree its
// family names for what it now holds (with "Player" in front on the player's side), and a walking
// unit picks up the walk of its new clips at once.
class ArmedTree {
  public:
    static constexpr float kWalkFade = 0.2f;

    // The unit's tree owner switched to the tree `treeName` on its side; a missing tree is logged
    // and the unit then runs none.
    static void Switch(RNPC& unit, const std::string& treeName);
    // The unit's walk clip played again when it is walking.
    static void ReplayWalk(RNPC& unit);
};

}  // namespace Ruvan
