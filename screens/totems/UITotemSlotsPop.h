#pragma once

#include <cstdint>

namespace Ruvan {

// The totem-slot pop-up: a totem set into a free slot, a locked slot unlocked, a placed totem
// removed, each completing a store purchase. So far what the store hands it: the show data "Mode".
// The pop-up's grid and its slot actions come with the totem-slot screen; until then its template
// is a stand-in of its screen type.
class UITotemSlotsPop {
  public:
    enum class UIModeEnum : std::int32_t { Set = 0, Unlock = 1, Remove = 2 };
    static constexpr const char* kModeKey = "Mode";
};

}  // namespace Ruvan
