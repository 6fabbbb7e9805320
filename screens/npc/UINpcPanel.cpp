#include "screens/npc/UINpcPanel.h"

#include "framework/singletons/RManagerState.h"
#include "units/rooms/NpcRoomBase.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the room the panel speaks for.
    engine::Ref<NpcRoomBase> Room;
};
RManagerState<State> state("UINpcPanel");

}  // namespace

engine::Ref<NpcRoomBase>& UINpcPanel::Room() {
    return state->Room;
}

}  // namespace Ruvan
