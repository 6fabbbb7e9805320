#include "npcs/growing/Flowie.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

void Flowie::Initialize(const RUnitDataData& data) {
    RGrowingNPC::Initialize(data);
    isFirstLife = true;
    isGrewUp = true;
    SetGrowing(false);
}

void Flowie::SetGrow() {
    isFirstLife = false;
    isGrewUp = false;
    SetGrowing(true);
    StartBehaviour();
}

STONETOWER_COMPONENT(Flowie, c) {
    c.Base<RGrowingNPC>();
}

}  // namespace Ruvan
