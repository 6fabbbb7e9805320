#pragma once

#include <string>

#include "engine/bt/ConditionTask.h"
#include "engine/core/Ref.h"

namespace Ruvan {

class RNPC;

// A condition task of a non-player unit: it finds its unit on its agent once; without one every
// check is false.
class NPCConditionTask : public engine::ConditionTask {
  public:
    // The test itself (with what it also does) on `unit`, the task's unit when the tree asks.
    virtual bool Check(RNPC& unit) = 0;

  protected:
    std::string OnInit() override;
    bool OnCheck() final;

    engine::Ref<RNPC> unitData;
};

}  // namespace Ruvan
