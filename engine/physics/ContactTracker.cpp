#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

const char* CallName(bool trigger, int phase) {
    static const char* names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                      {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][phase];
}

}  // namespace

void ContactTracker::Touch(std::uint64_t key, Report report) {
    auto [it, added] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (added) {
        p.a = report.a;
        p.b = report.b;
        p.ground = report.b == nullptr;
        p.trigger = report.trigger;
    } else if (p.trigger != report.trigger) {
        // The pair changed kind (a trigger became solid): the old contact ends, a new one begins.
        events_.push_back({Phase::Exit, key, Report{p.a.Get(), p.b.Get(), p.trigger, {}, {}, {}}});
        p.trigger = report.trigger;
        added = true;
    }
    p.seen = true;
    events_.push_back({added ? Phase::Enter : Phase::Stay, key, std::move(report)});
}

void ContactTracker::Keep(std::uint64_t key) {
    if (auto it = pairs_.find(key); it != pairs_.end()) it->second.seen = true;
}

void ContactTracker::Dispatch() {
    std::vector<std::uint64_t> ended;
    for (auto& [key, pair] : pairs_) {
        if (!pair.seen) ended.push_back(key);
        pair.seen = false;
    }
    std::sort(ended.begin(), ended.end());
    for (std::uint64_t key : ended) {
        Pair& p = pairs_[key];
        events_.push_back({Phase::Exit, key, Report{p.a.Get(), p.b.Get(), p.trigger, {}, {}, {}}});
    }
    // The exits of ended pairs go out with the rest; the pairs themselves leave first, so a call
    // that disables a collider finds nothing more to end.
    for (std::uint64_t key : ended)
        pairs_.erase(key);
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        if (e.phase != Phase::Exit) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.trigger != e.report.trigger) continue;  // ended meanwhile
        }
        Pair side{e.report.a, e.report.b, e.report.b == nullptr, e.report.trigger, false};
        Send(e.phase, side, e.report);
    }
}

void ContactTracker::Remove(const Collider& collider, bool notify) {
    std::vector<std::pair<std::uint64_t, Pair>> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
            ended.emplace_back(it->first, it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (!notify) return;
    std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, pair] : ended)
        Send(Phase::Exit, pair, Report{pair.a.Get(), pair.b.Get(), pair.trigger, {}, {}, {}});
}

void ContactTracker::Send(Phase phase, const Pair& pair, const Report& report) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (a == nullptr || (!pair.ground && b == nullptr)) return;
    // The first side's calls may destroy either collider: the second side reads them again.
    if (pair.trigger) {
        CallSide(phase, *a, b, true, nullptr);
        if (pair.a.Get() != nullptr && pair.b.Get() != nullptr)
            CallSide(phase, *pair.b.Get(), pair.a.Get(), true, nullptr);
        return;
    }
    Collision onA;
    onA.collider = b;
    onA.rigidbody = b != nullptr ? b->GetAttachedRigidbody() : nullptr;
    onA.layer = b != nullptr ? b->GetLayer() : groundLayer_;
    onA.relativeVelocity = report.relativeVelocity;
    onA.impulse = report.impulse;
    onA.contacts = report.contacts;
    CallSide(phase, *a, b, false, &onA);
    b = pair.b.Get();
    if (b == nullptr || pair.a.Get() == nullptr) return;
    Collision onB;
    onB.collider = pair.a.Get();
    onB.rigidbody = onB.collider->GetAttachedRigidbody();
    onB.layer = onB.collider->GetLayer();
    onB.relativeVelocity = -report.relativeVelocity;
    onB.impulse = -report.impulse;
    onB.contacts = report.contacts;
    for (ContactPoint& c : onB.contacts)
        c.normal = -c.normal;
    CallSide(phase, *b, onB.collider, false, &onB);
}

void ContactTracker::CallSide(Phase phase, Collider& self, Collider* other, bool trigger,
                              const Collision* collision) {
    // The collider's own object, and the rigid body's object when that is a parent.
    std::vector<Ref<Component>> targets;
    auto collect = [&targets](SceneObject& object) {
        for (const auto& c : object.Components())
            targets.emplace_back(c.get());
    };
    collect(self.GetObject());
    if (Rigidbody* body = self.GetAttachedRigidbody();
        body != nullptr && &body->GetObject() != &self.GetObject())
        collect(body->GetObject());
    const Ref<Collider> otherRef(other);
    const int index = static_cast<int>(phase);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (c == nullptr || c->IsPendingDestroy() || !c->IsActiveAndEnabled()) continue;
        if (other != nullptr && otherRef.Get() == nullptr) return;  // the other side is gone
        try {
            if (trigger) {
                if (phase == Phase::Enter) c->OnTriggerEnter(*other);
                if (phase == Phase::Stay) c->OnTriggerStay(*other);
                if (phase == Phase::Exit) c->OnTriggerExit(*other);
            } else {
                if (phase == Phase::Enter) c->OnCollisionEnter(*collision);
                if (phase == Phase::Stay) c->OnCollisionStay(*collision);
                if (phase == Phase::Exit) c->OnCollisionExit(*collision);
            }
        } catch (const std::exception& e) {
            Log::Error(c->TypeName() + "." + CallName(trigger, index) + " threw: " + e.what());
        } catch (...) {
            Log::Error(c->TypeName() + "." + CallName(trigger, index) + " threw an unknown exception");
        }
    }
}

}  // namespace engine
