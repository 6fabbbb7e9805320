#pragma once

#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The data tables' owner. For now only its status listener; the tables and the save store arrive
// with the data tables.
class RDataSaver : public RInstanceMono<RDataSaver> {
  public:
    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
