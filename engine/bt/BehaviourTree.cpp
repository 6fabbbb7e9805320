#include "engine/bt/BehaviourTree.h"

#include "engine/bt/nodes/ActionNode.h"
#include "engine/bt/nodes/ConditionNode.h"
#include "engine/bt/nodes/CooldownNode.h"
#include "engine/bt/nodes/GuardNode.h"
#include "engine/bt/nodes/InverterNode.h"
#include "engine/bt/nodes/OrderedNode.h"
#include "engine/bt/nodes/ParallelNode.h"
#include "engine/bt/nodes/PrioritySelectorNode.h"
#include "engine/bt/nodes/RandomSelectorNode.h"
#include "engine/bt/nodes/RepeaterNode.h"
#include "engine/bt/nodes/UntilNode.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Stand-ins for a task a description names but the registry does not have: they fail.
class MissingAction : public ActionTask {
  protected:
    void OnExecute() override { EndAction(false); }
};
class MissingCondition : public ConditionTask {
  protected:
    bool OnCheck() override { return false; }
};

}  // namespace

BehaviourTree::BehaviourTree(TreeRef asset, SceneObject& agent) : asset_(std::move(asset)), agent_(agent) {
    for (const BlackboardDeclaration& variable : asset_->Variables())
        blackboard_.Declare(variable.name, variable.value);
    root_ = Build(asset_->Root());
}

// No Stop here: game code must not run while the agent's components are being freed. The owner
// stops its tree when it is disabled, before that.
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::Start() {
    if (running_) return;
    running_ = true;
    ++generation_;
    root_->Reset();
}

void BehaviourTree::Stop() {
    if (!running_) return;
    running_ = false;
    ++generation_;
    root_->Reset();
}

void BehaviourTree::Tick() {
    if (!running_) return;
    TickContext context{*this, generation_, generation_};
    const NodeStatus status = root_->Execute(context);
    if (context.Aborted()) return;
    if (status != NodeStatus::Running) root_->Reset();
}

void BehaviourTree::ResetTasks() {
    for (const TaskEntry& entry : tasks_)
        entry.task->OnAgentReset();
}

std::string BehaviourTree::CheckAgent() const {
    for (const TaskEntry& entry : tasks_) {
        const std::string problem = entry.task->CheckAgent();
        if (!problem.empty())
            return Format("node \"{0}\" ({1}): {2}", entry.path, entry.task->GetTaskName(), problem);
    }
    return {};
}

template <typename T, typename Missing>
std::unique_ptr<T> BehaviourTree::MakeTask(const TaskDescription& description, const std::string& path) {
    const TaskDescriptor* descriptor = TaskRegistry::Find(description.name);
    std::unique_ptr<Task> made = descriptor != nullptr ? descriptor->make() : nullptr;
    std::unique_ptr<T> task(dynamic_cast<T*>(made.get()));
    if (task) {
        made.release();
        for (const auto& [name, value] : description.params)
            if (const ParamDescriptor* param = descriptor->FindParam(name))
                param->apply(*task, value, blackboard_);
    } else {
        // Only a description made in code can get here: the loader checks every task.
        Log::Error(Format("Tree \"{0}\": node \"{1}\": {2} is not a registered task of this kind",
                          asset_->GetName(), path, description.name));
        task = std::make_unique<Missing>();
    }
    task->name_ = description.name;
    task->agent_ = &agent_;
    task->blackboard_ = &blackboard_;
    tasks_.push_back({path, task.get()});
    return task;
}

BindableParameter<float> BehaviourTree::MakeFloat(const ParamValue& value) const {
    BindableParameter<float> parameter;
    if (value.IsBound())
        parameter.Bind(value.variable, blackboard_.Find(value.variable));
    else if (const float* constant = std::get_if<float>(&value.constant))
        parameter.SetConstant(*constant);
    return parameter;
}

std::unique_ptr<Node> BehaviourTree::Build(const NodeDescription& description) {
    std::unique_ptr<Node> node;
    switch (description.type) {
        case NodeType::Sequencer:
            node = std::make_unique<OrderedNode>(description.path, NodeStatus::Failure, description.dynamic);
            break;
        case NodeType::Selector:
            node = std::make_unique<OrderedNode>(description.path, NodeStatus::Success, description.dynamic);
            break;
        case NodeType::Parallel:
            node = std::make_unique<ParallelNode>(description.path, description.policy);
            break;
        case NodeType::RandomSelector:
            node = std::make_unique<RandomSelectorNode>(description.path, description.weights);
            break;
        case NodeType::PrioritySelector: {
            std::vector<BindableParameter<float>> priorities;
            for (const ParamValue& p : description.priorities)
                priorities.push_back(MakeFloat(p));
            node = std::make_unique<PrioritySelectorNode>(description.path, std::move(priorities));
            break;
        }
        case NodeType::Inverter:
            node = std::make_unique<InverterNode>(description.path);
            break;
        case NodeType::Repeater:
            node = std::make_unique<RepeaterNode>(description.path, description.times);
            break;
        case NodeType::UntilSuccess:
            node = std::make_unique<UntilNode>(description.path, NodeStatus::Success);
            break;
        case NodeType::UntilFailure:
            node = std::make_unique<UntilNode>(description.path, NodeStatus::Failure);
            break;
        case NodeType::Cooldown:
            node = std::make_unique<CooldownNode>(description.path, MakeFloat(description.seconds));
            break;
        case NodeType::Guard:
            node = std::make_unique<GuardNode>(
                description.path,
                MakeTask<ConditionTask, MissingCondition>(description.task, description.path + "/condition"),
                description.dynamic);
            break;
        case NodeType::Action:
            node = std::make_unique<ActionNode>(
                description.path, MakeTask<ActionTask, MissingAction>(description.task, description.path));
            break;
        case NodeType::Condition:
            node = std::make_unique<ConditionNode>(
                description.path,
                MakeTask<ConditionTask, MissingCondition>(description.task, description.path));
            break;
    }
    for (const NodeDescription& child : description.children)
        node->AddChild(Build(child));
    return node;
}

}  // namespace engine
