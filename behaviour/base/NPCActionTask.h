#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/FadeMode.h"
#include "engine/bt/ActionTask.h"
#include "engine/core/Ref.h"

namespace Ruvan {

class RNPC;

// An action task of a non-player unit: it finds its unit on its agent once, and the clip tasks
// among them play a clip and end when it ends.
//
// A unit missing from the agent is no initialisation error: such a task then does nothing and
// succeeds, so a tree on the wrong object stays quiet rather than failing every branch.
class NPCActionTask : public engine::ActionTask {
  protected:
    std::string OnInit() override;
    void OnExecute() final;
    void OnUpdate() final;
    // The start step and the per-tick step on the task's unit.
    virtual void Start(RNPC& unit) = 0;
    virtual void Tick(RNPC& /*unit*/) {}
    RNPC* Unit() const { return unitData.Get(); }

    // Plays `clip` from its start (0.1 s) and ends the task with success when the clip ends: the
    // end callback clears the state's events first, so it runs once, then plays the idle clip when
    // `idleAfter`. An interrupted task leaves the clip playing; its callback still plays the idle
    // clip and its end changes nothing. Without a player or a clip the task ends at once.
    void PlayClipTask(const engine::ClipRef& clip, bool idleAfter = true);

    engine::Ref<RNPC> unitData;
};

}  // namespace Ruvan
