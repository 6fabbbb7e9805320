#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The battle's manager. For now only its status listener; the battle loop and the run arrive with
// the units.
class RUnitManager : public RInstanceMono<RUnitManager> {
  public:
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // The UI root made from "UICanvas" at (Loading, Enter).
    static engine::Ref<engine::SceneObject>& UIManager();
};

}  // namespace Ruvan
