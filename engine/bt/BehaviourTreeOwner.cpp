/*
 * Keeps one tree instance per asset for its agent. LoadTree resolves a name and hands the asset to
 * SwitchTree, which checks the agent, stops the old tree and starts the new one. SetCurrent
 * changes current_ and pass_ together, so Update can tick from pass_ alone. A process-wide list of
 * owners, joined in the constructor and left in the destructor, lets Update prefetch for the
 * owners after it.
 */
#include "engine/bt/BehaviourTreeOwner.h"

#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {

// Templates name it; the agent's code chooses the tree.
STONETOWER_COMPONENT(BehaviourTreeOwner, c) {
    static_cast<void>(c);
}

std::vector<BehaviourTreeOwner*>& BehaviourTreeOwner::Owners() {
    // Never destroyed: owners of a world torn down at exit still leave it.
    static auto* owners = new std::vector<BehaviourTreeOwner*>();
    return *owners;
}

BehaviourTreeOwner::BehaviourTreeOwner() {
    place_ = Owners().size();
    Owners().push_back(this);
}

BehaviourTreeOwner::~BehaviourTreeOwner() {
    std::vector<BehaviourTreeOwner*>& owners = Owners();
    if (place_ >= owners.size() || owners[place_] != this) return;
    owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(place_));
    // Later owners move down one, so place_ must follow: with places 0 to 3, erasing 1 turns 2 and
    // 3 into 1 and 2. A stale place_ would fail the check above and leave a dangling pointer in
    // the list.
    for (std::size_t i = place_; i < owners.size(); ++i)
        owners[i]->place_ = i;
}

void BehaviourTreeOwner::PrefetchAhead() const {
    const std::vector<BehaviourTreeOwner*>& owners = Owners();
    // Staggered over two updates: the pass two places on is requested now, because the next
    // owner's update will read its fields.
    if (place_ + 2 < owners.size())
        if (const BehaviourTree::Pass* later = owners[place_ + 2]->pass_; later != nullptr)
            __builtin_prefetch(later);
    if (place_ + 1 < owners.size())
        if (BehaviourTree::Pass* next = owners[place_ + 1]->pass_; next != nullptr && next->running) {
            TreeStorage::Prefetch(next->prefetchBegin, next->prefetchEnd);
            next->fetched = true;
        }
}

bool BehaviourTreeOwner::LoadTree(std::string_view name) {
    TreeRef tree = Assets::Load<BehaviourTreeAsset>(name);
    if (!tree) {
        Log::Error(Format("\"{0}\" found no behaviour tree \"{1}\" in the opened bundles",
                          GetObject().GetName(), name));
        StopTree();
        SetCurrent(nullptr);
        return false;
    }
    return SwitchTree(tree);
}

bool BehaviourTreeOwner::SwitchTree(const TreeRef& tree) {
    if (!tree) {
        Log::Error(Format("\"{0}\" was given no behaviour tree", GetObject().GetName()));
        StopTree();
        SetCurrent(nullptr);
        return false;
    }
    if (current_ != nullptr && &current_->GetAsset() == tree.get() && current_->IsRunning()) return true;
    // An instance holds its asset, so the key cannot be reused while the entry exists.
    auto& instance = instances_[tree.get()];
    if (!instance) instance = std::make_unique<BehaviourTree>(tree, GetObject());
    // Runs while the old tree is still current, yet a failed check also ends with no tree. The
    // refused instance stays in instances_ and is checked again on the next attempt.
    const std::string problem = instance->CheckAgent();
    StopTree();
    if (!problem.empty()) {
        Log::Error(
            Format("Tree \"{0}\" refused for \"{1}\": {2}", tree->GetName(), GetObject().GetName(), problem));
        SetCurrent(nullptr);
        return false;
    }
    SetCurrent(instance.get());
    current_->Start();
    return true;
}

void BehaviourTreeOwner::StartTree() {
    if (current_ != nullptr) current_->Start();
}

void BehaviourTreeOwner::StopTree() {
    if (current_ != nullptr) current_->Stop();
}

void BehaviourTreeOwner::ResetTasks() {
    for (auto& [asset, tree] : instances_)
        tree->ResetTasks();
}

void BehaviourTreeOwner::Update() {
    PrefetchAhead();
    // StopTree leaves pass_ set, so Tick also receives the pass of a stopped tree.
    if (pass_ != nullptr) BehaviourTree::Tick(*pass_);
}

void BehaviourTreeOwner::OnDisable() {
    StopTree();
}

}  // namespace engine
