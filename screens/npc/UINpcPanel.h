#pragma once

#include "engine/core/Ref.h"

namespace Ruvan {

class NpcRoomBase;

// The character panel of a room: its name, avatar and the conversation it plays. So far the room
// it speaks for, which the room sets before opening it. The panel's screen comes with the NPC
// panel; until then its template is a stand-in of its screen type.
class UINpcPanel {
  public:
    // Run: the room whose character the panel shows, or null.
    static engine::Ref<NpcRoomBase>& Room();
};

}  // namespace Ruvan
