/*
 * The scripted action and the flag condition append what they do to one static journal, so a test
 * can compare the exact order of events with a list. An action starts in OnExecute, counts down in
 * OnUpdate and finishes through EndNow, which picks the outcome. RegisterTestTasks ties the
 * classes and their parameters to the names that tree JSON uses.
 */
#include "tests/engine/bt/TestTasks.h"

#include "engine/bt/TaskRegistry.h"

namespace bt_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::string ScriptedAction::OnInit() {
    ++inits;
    return {};
}

void ScriptedAction::OnExecute() {
    Journal().push_back(name);
    left_ = ticks;
    if (left_ == 0) EndNow();
}

void ScriptedAction::OnUpdate() {
    Journal().push_back(name + "~");
    // The start step uses up no tick: with ticks 2, left_ goes 2, 1, 0 and the run ends in its
    // second update.
    if (--left_ <= 0) EndNow();
}

void ScriptedAction::OnStop(bool interrupted) {
    if (interrupted) Journal().push_back(name + "!");
}

void ScriptedAction::EndNow() {
    // Read before runs is incremented, so "SF" gives S, F, S. An empty string means success and
    // keeps the modulo from dividing by zero.
    const char result = results.empty() ? 'S' : results[static_cast<std::size_t>(runs) % results.size()];
    ++runs;
    EndAction(result != 'F');
}

bool FlagCondition::OnCheck() {
    Journal().push_back(name + "?");
    return flag.GetValue();
}

std::string CompareCondition::GetLabel() const {
    return "HP" + std::string(engine::CompareLabel(checkType)) + value.ToString();
}

bool CompareCondition::OnCheck() {
    return engine::Compare(measured, checkType, value.GetValue(), tolerance);
}

void RegisterTestTasks() {
    engine::TaskRegistry::Register<ScriptedAction>("Scripted")
        .Param("name", &ScriptedAction::name)
        .Param("results", &ScriptedAction::results)
        .Param("ticks", &ScriptedAction::ticks);
    engine::TaskRegistry::Register<FlagCondition>("Flag")
        .Param("name", &FlagCondition::name)
        .Param("flag", &FlagCondition::flag);
    engine::TaskRegistry::Register<CompareCondition>("Compare")
        .Param("measured", &CompareCondition::measured)
        .Param("checkType", &CompareCondition::checkType)
        .Param("value", &CompareCondition::value)
        .Param("tolerance", &CompareCondition::tolerance);
}

}  // namespace bt_test
