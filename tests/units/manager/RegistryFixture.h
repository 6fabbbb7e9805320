#pragma once

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "framework/data/RDataSaver.h"
#include "items/totems/TotemSlot.h"
#include "npcs/base/RNPC.h"
#include "tests/units/support/UnitFixture.h"
#include "units/manager/RUnitManager.h"

namespace unit_test {

// The content's units: Kuchi (capsule radius 0.45), the straw decoy (0.4, kind 2), the tower
// (1.0, kind 3).
constexpr int kKuchi = 200;
constexpr int kStraw = 10002;
constexpr int kTower = 10011;

// The unit fixture with the game's layers and tables and the nine totem slots of a run (none
// enabled until DestroyAllNPC(true) sets the start of a run).
class RegistryFixture : public UnitFixture {
  protected:
    using Manager = Ruvan::RUnitManager;
    using Type = Manager::RUnitTypeEnum;

    void SetUp() override {
        UnitFixture::SetUp();
        ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
        Ruvan::RDataSaver::FillTables();
        Manager::TotemSlots().assign(Manager::MaxTotemSlots, Ruvan::TotemSlot{});
        log_.Clear();
    }

    static Ruvan::RNPC* Make(Clan clan, int type, Vector3 at) {
        engine::SceneObject* go = Manager::CreateNPC(clan, type, at);
        return go != nullptr ? go->GetComponent<Ruvan::RNPC>() : nullptr;
    }
    static Vector3 At(const Ruvan::RUnit& unit) { return unit.GetObject().GetTransform().GetPosition(); }
};

}  // namespace unit_test
