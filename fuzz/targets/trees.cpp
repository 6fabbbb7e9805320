// Behaviour trees (Configs assets under trees/), checked by the loader against tasks with a
// parameter of every kind, then run for a few frames on an agent.

#include <string>

#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

// Ends after `ticks` updates, failing when `fail` holds.
class FuzzAction : public engine::ActionTask {
  public:
    int ticks = 0;
    engine::BindableParameter<bool> fail;
    engine::BindableParameter<int> count;
    engine::BindableParameter<float> speed;
    engine::BindableParameter<std::string> label;
    std::string name;

  protected:
    // Starting the task counts as a tick, so an action can end in the same call that began it.
    void OnExecute() override { Tick(); }
    void OnUpdate() override { Tick(); }

  private:
    void Tick() {
        // The values are dropped; reading them is the point, since it makes each kind of bindable
        // parameter resolve.
        count.GetValue();
        speed.GetValue();
        label.GetValue();
        // The counter is tested before it is lowered: once left_ holds 3, four calls see 3, 2, 1
        // and 0, and the fourth reloads it and ends the action. With ticks at 0 or less every call
        // ends it.
        if (left_-- <= 0 || ticks <= 0) {
            left_ = ticks;
            EndAction(!fail.GetValue());
        }
    }
    int left_ = 0;
};

// These names are the keys a tree's JSON uses for the parameters. Plain members stand beside
// bindable ones so that both ways of reading are covered.
STONETOWER_TASK(FuzzAction, t) {
    t.Param("ticks", &FuzzAction::ticks)
        .Param("fail", &FuzzAction::fail)
        .Param("count", &FuzzAction::count)
        .Param("speed", &FuzzAction::speed)
        .Param("label", &FuzzAction::label)
        .Param("name", &FuzzAction::name);
}

class FuzzCondition : public engine::ConditionTask {
  public:
    engine::CompareMethod checkType = engine::CompareMethod::EqualTo;
    engine::BindableParameter<float> value;
    float measured = 0.0f;
    bool flag = false;

  protected:
    // A true flag settles the check first, so `value` is not read then.
    bool OnCheck() override { return flag || engine::Compare(measured, checkType, value.GetValue(), 0.1f); }
};

STONETOWER_TASK(FuzzCondition, t) {
    t.Param("checkType", &FuzzCondition::checkType)
        .Param("value", &FuzzCondition::value)
        .Param("measured", &FuzzCondition::measured)
        .Param("flag", &FuzzCondition::flag);
}

}  // namespace fuzz

// Text the loader refuses ends the run before a runtime is built. An accepted tree gets eight
// steps of 0.02, enough for short actions to end and start again.
STONETOWER_FUZZ_TARGET(input) {
    const engine::TreeRef tree =
        engine::BehaviourTreeLoader::ParseText("Tree", input, "configs/trees/Tree.json");
    if (!tree) return;
    engine::Runtime runtime;
    auto* owner = runtime.GetWorld().CreateObject("Agent")->AddComponent<engine::BehaviourTreeOwner>();
    owner->SwitchTree(tree);
    for (int frame = 0; frame < 8; ++frame)
        runtime.Step(0.02f);
}
