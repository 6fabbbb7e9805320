#pragma once

#include <string>

#include "behaviour/base/NPCActionTask.h"
#include "engine/core/Ref.h"
#include "npcs/growing/RGrowingNPC.h"

namespace Ruvan {

// Growing up: fails once the unit has grown; otherwise the unit stops and its grow clip plays once
// (from its start, no fade), its end finishing the growth, and the task succeeds without waiting.
class ActionGrow final : public NPCActionTask {
  public:
    // The task is written for a growing unit.
    engine::Ref<RGrowingNPC> growingUnit;

  protected:
    void Start(RNPC& unit) override;
    std::string OnInit() override;
};

}  // namespace Ruvan
