/*
 * Hands the drop to the bird and ends within the start call, so a run never waits for the bomb.
 */
#include "behaviour/hugebird/ActionDropEggBomb.h"

#include "engine/bt/TaskRegistry.h"
#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

std::string ActionDropEggBomb::GetLabel() const {
    return "Drop Bomb";
}

void ActionDropEggBomb::StartBird(HugeBurbird& bird) {
    bird.DropBomb();
    EndAction(true);
}

STONETOWER_TASK(ActionDropEggBomb, /*t*/) {}

}  // namespace Ruvan
