/*
 * Moves the tower to a random spot once the growing set-up is done, testing each candidate for
 * units nearby. A tower uses two random draws per try, so between two and ten in all.
 */
#include "npcs/growing/FungiTower.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void FungiTower::Initialize(const RUnitDataData& data) {
    RGrowingNPC::Initialize(data);
    Vector3 spot(0.0f);
    std::vector<RUnit*> found;
    for (int i = 0; i < kPlaceTries; ++i) {
        // x is drawn before z, so a seed gives the same spots everywhere.
        const float x = engine::Random::Range(MapBoundary::MinX + 2.0f, MapBoundary::MaxX - 2.0f);
        const float z = engine::Random::Range(MapBoundary::MinZ + 5.0f, MapBoundary::MaxZ - 2.0f);
        spot = Vector3(x, 0.0f, z);
        // Emptied before each query, so units near an earlier spot cannot count against this one.
        found.clear();
        RUnitManager::GetUnitsInGroundRange(spot, kFreeRadius, found);
        if (found.empty()) break;
    }
    GetTransform().SetPosition(spot);
}

STONETOWER_COMPONENT(FungiTower, c) {
    c.Base<RGrowingNPC>();
}

}  // namespace Ruvan
