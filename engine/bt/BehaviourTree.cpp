/*
 * Builds one agent's live tree from a shared asset and ticks it. The constructor sizes the storage
 * with Footprint, puts the Pass at its start, declares the blackboard variables and then lets
 * Build create tasks and nodes recursively. Tick works through the Pass: it executes the root, and
 * once the root has ended it closes the pass by resetting the nodes or by moving to the next pass
 * number. Start and Stop change the generation, which is how a tick under way learns that a task
 * has stopped or restarted its tree.
 */
#include "engine/bt/BehaviourTree.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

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
    // The run ends inside its first hook, so Execute reports Failure in the same tick and never
    // Running.
    void OnExecute() override { EndAction(false); }
};
class MissingCondition : public ConditionTask {
  protected:
    bool OnCheck() override { return false; }
};

// A generous estimate of what the nodes and tasks of `description` take in a tree's storage, so
// that they fit in its first block.
std::size_t Footprint(const NodeDescription& description) {
    // Room for the padding that aligning a node or a task may cost.
    constexpr std::size_t kSlack = alignof(std::max_align_t);
    // The pointers are the child array that Build makes for the node.
    std::size_t bytes = kSlack + sizeof(Node*) * description.children.size();
    switch (description.type) {
        case NodeType::Sequencer:
        case NodeType::Selector:
            bytes += sizeof(OrderedNode);
            break;
        case NodeType::Parallel:
            bytes += sizeof(ParallelNode);
            break;
        case NodeType::RandomSelector:
            bytes += sizeof(RandomSelectorNode);
            break;
        case NodeType::PrioritySelector:
            bytes += sizeof(PrioritySelectorNode);
            break;
        case NodeType::Inverter:
            bytes += sizeof(InverterNode);
            break;
        case NodeType::Repeater:
            bytes += sizeof(RepeaterNode);
            break;
        case NodeType::UntilSuccess:
        case NodeType::UntilFailure:
            bytes += sizeof(UntilNode);
            break;
        case NodeType::Cooldown:
            bytes += sizeof(CooldownNode);
            break;
        case NodeType::Guard:
        case NodeType::Action:
        case NodeType::Condition: {
            // The three leaf-like types share one case and are charged for the largest of their
            // node classes.
            bytes += std::max({sizeof(GuardNode), sizeof(ActionNode), sizeof(ConditionNode)});
            const TaskDescriptor* descriptor = TaskRegistry::Find(description.task.name);
            bytes += kSlack + std::max({descriptor != nullptr ? descriptor->size : std::size_t{0},
                                        sizeof(MissingAction), sizeof(MissingCondition)});
            break;
        }
    }
    for (const NodeDescription& child : description.children)
        bytes += Footprint(child);
    return bytes;
}

}  // namespace

// The parameter has been moved from by the time storage_ is initialised, so the footprint is read
// from asset_, which is declared earlier in the class and therefore ready. The extra cache line
// leaves room to align the Pass.
BehaviourTree::BehaviourTree(TreeRef asset, SceneObject& agent)
    : asset_(std::move(asset)),
      agent_(agent),
      storage_(sizeof(Pass) + TreeStorage::kCacheLine + Footprint(asset_->Root())) {
    // The Pass is placed in raw storage by a plain placement new with no destructor call to match,
    // so it must not need one.
    static_assert(sizeof(Pass) <= TreeStorage::kCacheLine && std::is_trivially_destructible_v<Pass>);
    // This must precede Build, because MakeTask gives action tasks the address of the running
    // count inside the Pass.
    pass_ = new (storage_.Allocate(sizeof(Pass), TreeStorage::kCacheLine)) Pass();
    // The variables must exist before Build, which looks them up when it binds parameters.
    for (const BlackboardDeclaration& variable : asset_->Variables())
        blackboard_.Declare(variable.name, variable.value);
    root_ = Build(asset_->Root());
    pass_->root = root_;
    pass_->prefetchBegin = storage_.FirstBegin();
    pass_->prefetchEnd = storage_.FirstEnd();
    pass_->tree = this;
}

// No Stop here: game code must not run while the agent's components are being freed. The owner
// stops its tree when it is disabled, before that.
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::Start() {
    if (pass_->running) return;
    pass_->running = true;
    // A Stop followed by a Start within one tick leaves running true again; only the changed
    // generation shows that tick that its walk is out of date.
    ++pass_->generation;
    root_->Reset(pass_->number);
}

void BehaviourTree::Stop() {
    if (!pass_->running) return;
    // Cleared before the reset, so a Stop called from a task's OnStop returns at once.
    pass_->running = false;
    ++pass_->generation;
    root_->Reset(pass_->number);
}

void BehaviourTree::Tick(Pass& pass) {
    if (!pass.running) return;
    if (!pass.fetched) TreeStorage::Prefetch(pass.prefetchBegin, pass.prefetchEnd);
    // The flag covers one tick only; the owner has to set it again before the next one.
    pass.fetched = false;
    TickContext context{*pass.tree, pass.generation, pass.generation, pass.number};
    const NodeStatus status = pass.root->Execute(context);
    // After an abort, Start or Stop has already reset the nodes, so nothing is left to close. A
    // running root keeps the pass number, and the next tick goes on with the same pass.
    if (context.Aborted() || status == NodeStatus::Running) return;
    // With no task to interrupt, the next pass finds every node at rest without a walk.
    if (pass.runningTasks != 0) {
        // Tasks still counted as running after the root has ended must be interrupted, which takes
        // a walk over the nodes.
        pass.root->Reset(pass.number);
    } else if (++pass.number == 0) {
        // The 32-bit number goes from 4294967295 to 0, which is not a valid pass. The nodes drop
        // their old marks before counting restarts at 1, or a mark left by an early pass could
        // match a new one.
        pass.root->Forget();
        pass.number = 1;
    }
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
T& BehaviourTree::MakeTask(const TaskDescription& description, const std::string& path) {
    constexpr TaskKind kind = std::is_base_of_v<ActionTask, T> ? TaskKind::Action : TaskKind::Condition;
    const TaskDescriptor* descriptor = TaskRegistry::Find(description.name);
    T* task = nullptr;
    if (descriptor != nullptr && descriptor->kind == kind) {
        Task* made =
            storage_.Adopt(descriptor->construct(storage_.Allocate(descriptor->size, descriptor->align)));
        task = dynamic_cast<T*>(made);
    }
    if (task != nullptr) {
        // Only parameters the description sets are applied; a name the task does not have is
        // skipped.
        for (const auto& [name, value] : description.params)
            if (const ParamDescriptor* param = descriptor->FindParam(name))
                param->apply(*task, value, blackboard_);
    } else {
        // Only a description made in code can get here: the loader checks every task.
        Log::Error(Format("Tree \"{0}\": node \"{1}\": {2} is not a registered task of this kind",
                          asset_->GetName(), path, description.name));
        task = storage_.Make<Missing>();
    }
    // A pointer into the description suffices because the tree holds asset_ for as long as its
    // tasks exist.
    task->name_ = &description.name;
    // Only action tasks are counted, so the line is compiled for that kind alone.
    if constexpr (kind == TaskKind::Action) task->running_ = &pass_->runningTasks;
    task->agent_ = &agent_;
    task->blackboard_ = &blackboard_;
    // A node's own task is made before its children are built, so the list runs parent first and
    // then the children in order.
    tasks_.push_back({path, task});
    return *task;
}

// A bound value is connected to its blackboard variable and a float constant is copied. A constant
// of another type leaves the parameter as it was constructed.
BindableParameter<float> BehaviourTree::MakeFloat(const ParamValue& value) const {
    BindableParameter<float> parameter;
    if (value.IsBound())
        parameter.Bind(value.variable, blackboard_.Find(value.variable));
    else if (const float* constant = std::get_if<float>(&value.constant))
        parameter.SetConstant(*constant);
    return parameter;
}

Node* BehaviourTree::Build(const NodeDescription& description) {
    Node* node = nullptr;
    switch (description.type) {
        case NodeType::Sequencer:
            // Sequencer and Selector are one class told apart by the child result that ends them
            // early: Failure here, Success for the Selector.
            node = storage_.Make<OrderedNode>(NodeStatus::Failure, description.dynamic);
            break;
        case NodeType::Selector:
            node = storage_.Make<OrderedNode>(NodeStatus::Success, description.dynamic);
            break;
        case NodeType::Parallel:
            node = storage_.Make<ParallelNode>(description.policy);
            break;
        case NodeType::RandomSelector:
            node = storage_.Make<RandomSelectorNode>(description.weights);
            break;
        case NodeType::PrioritySelector: {
            std::vector<BindableParameter<float>> priorities;
            for (const ParamValue& p : description.priorities)
                priorities.push_back(MakeFloat(p));
            node = storage_.Make<PrioritySelectorNode>(std::move(priorities));
            break;
        }
        case NodeType::Inverter:
            node = storage_.Make<InverterNode>();
            break;
        case NodeType::Repeater:
            node = storage_.Make<RepeaterNode>(description.times);
            break;
        case NodeType::UntilSuccess:
            node = storage_.Make<UntilNode>(NodeStatus::Success);
            break;
        case NodeType::UntilFailure:
            node = storage_.Make<UntilNode>(NodeStatus::Failure);
            break;
        case NodeType::Cooldown:
            node = storage_.Make<CooldownNode>(MakeFloat(description.seconds));
            break;
        case NodeType::Guard:
            // The task is an argument, so it is made before the node itself. The "/condition"
            // suffix tells its path from that of the guarded child, which ends in "/0".
            node = storage_.Make<GuardNode>(
                MakeTask<ConditionTask, MissingCondition>(description.task, description.path + "/condition"),
                description.dynamic);
            break;
        case NodeType::Action:
            node = storage_.Make<ActionNode>(
                MakeTask<ActionTask, MissingAction>(description.task, description.path));
            break;
        case NodeType::Condition:
            node = storage_.Make<ConditionNode>(
                MakeTask<ConditionTask, MissingCondition>(description.task, description.path));
            break;
    }
    // The child list right after the node, then the children in order.
    std::size_t count = description.children.size();
    if (count > Node::kMaxChildren) {
        // Only a description made in code can get here: the loader refuses such a node.
        Log::Error(Format("Tree \"{0}\": node \"{1}\" has more than {2} children: the rest are left out",
                          asset_->GetName(), description.path, Node::kMaxChildren));
        count = Node::kMaxChildren;
    }
    // The array is taken before the recursion so that it lies ahead of the children in storage.
    // Its entries are null until each child is built; a leaf gets a count of 0.
    Node** children = storage_.MakeArray<Node*>(count, nullptr);
    for (std::size_t i = 0; i < count; ++i)
        children[i] = Build(description.children[i]);
    node->SetChildren(children, count);
    return node;
}

}  // namespace engine
