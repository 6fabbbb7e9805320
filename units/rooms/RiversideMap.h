#pragma once

#include "units/rooms/NpcRoomBase.h"

namespace Ruvan {

// The riverside (map 201): the hero only talks to its character.
class RiversideMap : public NpcRoomBase {
  public:
    static RiversideMap* Instance();

    void Start() override;
    void OnDestroy() override;
    // The character panel by the hero's position.
    void Update() override;
};

}  // namespace Ruvan
