#pragma once

#include <string>
#include <vector>

#include "engine/bt/ActionTask.h"
#include "engine/bt/BindableParameter.h"
#include "engine/bt/CompareMethod.h"
#include "engine/bt/ConditionTask.h"

namespace bt_test {

// What the scripted tasks did, in order: "A" started, "A~" updated, "A!" interrupted.
std::vector<std::string>& Journal();

// An action whose runs end as `results` says, one letter per run, cycling: S success, F failure.
// Each run ends in its start step, or after `ticks` more ticks.
class ScriptedAction : public engine::ActionTask {
  public:
    std::string name = "A";
    std::string results = "S";
    int ticks = 0;

    int inits = 0;
    int runs = 0;
    int resets = 0;

    void OnAgentReset() override { ++resets; }

  protected:
    std::string OnInit() override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;

  private:
    void EndNow();
    int left_ = 0;
};

// A condition reading a bindable flag, noting "name?" each time it is tested.
class FlagCondition : public engine::ConditionTask {
  public:
    std::string name = "C";
    engine::BindableParameter<bool> flag = false;

  protected:
    bool OnCheck() override;
};

// A comparison of a bindable float with a constant left side, as threshold checks use it.
class CompareCondition : public engine::ConditionTask {
  public:
    float measured = 0.0f;
    engine::CompareMethod checkType = engine::CompareMethod::LessThan;
    engine::BindableParameter<float> value = 10.0f;
    float tolerance = 0.05f;

    std::string GetLabel() const override;

  protected:
    bool OnCheck() override;
};

// Registers the tasks above as "Scripted", "Flag" and "Compare".
void RegisterTestTasks();

}  // namespace bt_test
