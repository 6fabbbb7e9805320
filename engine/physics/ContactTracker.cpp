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

std::uint8_t CallsFor(bool trigger) {
    return trigger ? kCallsTrigger : kCallsCollision;
}

}  // namespace

void ContactTracker::Touch(std::uint64_t key, const Report& report, std::span<const ContactPoint> contacts) {
    auto [it, added] = pairs_.try_emplace(key);
    Pair& p = it->second;
    if (added) {
        p.a = report.a;
        p.b = report.b;
        p.ground = report.b == nullptr;
        p.trigger = report.trigger;
        for (Collider* c : {report.a, report.b})
            if (c != nullptr) ++c->contactPairs_;
    } else if (p.trigger != report.trigger) {
        // The pair changed kind (a trigger became solid): the old contact ends, a new one begins.
        AddExit(key, p);
        p.trigger = report.trigger;
        added = true;
    }
    p.seen = true;
    Event e;
    e.phase = added ? Phase::Enter : Phase::Stay;
    e.key = key;
    e.report = report;
    e.ground = p.ground;
    e.first = static_cast<std::uint32_t>(points_.size());
    e.count = static_cast<std::uint32_t>(contacts.size());
    points_.insert(points_.end(), contacts.begin(), contacts.end());
    events_.push_back(std::move(e));
}

void ContactTracker::Keep(std::uint64_t key) {
    if (auto it = pairs_.find(key); it != pairs_.end()) it->second.seen = true;
}

void ContactTracker::AddExit(std::uint64_t key, const Pair& pair) {
    Event e;
    e.phase = Phase::Exit;
    e.key = key;
    e.report = Report{pair.a.Get(), pair.b.Get(), pair.trigger, {}, {}};
    e.ground = pair.ground;
    e.exitA = pair.a;
    e.exitB = pair.b;
    events_.push_back(std::move(e));
}

void ContactTracker::Erase(std::unordered_map<std::uint64_t, Pair>::iterator it) {
    for (Collider* c : {it->second.a.Get(), it->second.b.Get()})
        if (c != nullptr) --c->contactPairs_;
    pairs_.erase(it);
}

bool ContactTracker::Listens(const Collider* collider, std::uint8_t calls) const {
    if (collider == nullptr) return false;
    if ((collider->GetObject().GetComponentCalls() & calls) != 0) return true;
    const Rigidbody* body = collider->GetAttachedRigidbody();
    return body != nullptr && (body->GetObject().GetComponentCalls() & calls) != 0;
}

void ContactTracker::Dispatch() {
    ended_.clear();
    for (auto& [key, pair] : pairs_) {
        if (!pair.seen) ended_.push_back(key);
        pair.seen = false;
    }
    std::sort(ended_.begin(), ended_.end());
    // The exits of ended pairs go out with the rest; the pairs themselves leave first, so a call
    // that disables a collider finds nothing more to end.
    for (std::uint64_t key : ended_) {
        auto it = pairs_.find(key);
        AddExit(key, it->second);
        Erase(it);
    }
    // Calls may end pairs (and so add exits) while these go out; those wait for the next dispatch.
    std::vector<Event> events = std::move(events_);
    std::vector<ContactPoint> points = std::move(points_);
    events_ = std::move(spareEvents_);
    points_ = std::move(sparePoints_);
    events_.clear();
    points_.clear();
    for (const Event& e : events) {
        const Report& r = e.report;
        Collider* a = r.a;
        Collider* b = r.b;
        if (e.phase == Phase::Exit) {
            a = e.exitA.Get();
            b = e.exitB.Get();
        } else {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.trigger != r.trigger) continue;  // ended meanwhile
        }
        const std::uint8_t calls = CallsFor(r.trigger);
        if (!Listens(a, calls) && !Listens(b, calls)) continue;
        const Pair side{a, b, e.ground, r.trigger, false};
        Send(e.phase, side, r, std::span<const ContactPoint>(points).subspan(e.first, e.count));
    }
    events.clear();
    points.clear();
    spareEvents_ = std::move(events);
    sparePoints_ = std::move(points);
}

void ContactTracker::Remove(Collider& collider, bool notify) {
    if (collider.contactPairs_ <= 0) return;
    std::vector<std::pair<std::uint64_t, Pair>> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
            ended.emplace_back(it->first, it->second);
            auto next = std::next(it);
            Erase(it);
            it = next;
        } else {
            ++it;
        }
    }
    if (!notify) return;
    std::sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, pair] : ended) {
        if (!Listens(pair.a.Get(), CallsFor(pair.trigger)) && !Listens(pair.b.Get(), CallsFor(pair.trigger)))
            continue;
        Send(Phase::Exit, pair, Report{pair.a.Get(), pair.b.Get(), pair.trigger, {}, {}}, {});
    }
}

void ContactTracker::Send(Phase phase, const Pair& pair, const Report& report,
                          std::span<const ContactPoint> contacts) {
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
    const std::uint8_t calls = kCallsCollision;
    if (Listens(a, calls)) {
        Collision onA;
        onA.collider = b;
        onA.rigidbody = b != nullptr ? b->GetAttachedRigidbody() : nullptr;
        onA.layer = b != nullptr ? b->GetLayer() : groundLayer_;
        onA.relativeVelocity = report.relativeVelocity;
        onA.impulse = report.impulse;
        onA.contacts.assign(contacts.begin(), contacts.end());
        CallSide(phase, *a, b, false, &onA);
    }
    b = pair.b.Get();
    if (b == nullptr || pair.a.Get() == nullptr || !Listens(b, calls)) return;
    Collision onB;
    onB.collider = pair.a.Get();
    onB.rigidbody = onB.collider->GetAttachedRigidbody();
    onB.layer = onB.collider->GetLayer();
    onB.relativeVelocity = -report.relativeVelocity;
    onB.impulse = -report.impulse;
    onB.contacts.assign(contacts.begin(), contacts.end());
    for (ContactPoint& c : onB.contacts)
        c.normal = -c.normal;
    CallSide(phase, *b, onB.collider, false, &onB);
}

void ContactTracker::CallSide(Phase phase, Collider& self, Collider* other, bool trigger,
                              const Collision* collision) {
    // The collider's own object, and the rigid body's object when that is a parent; only the
    // components whose class takes the call.
    const std::uint8_t calls = CallsFor(trigger);
    std::vector<Ref<Component>> targets;
    auto collect = [&targets, calls](SceneObject& object) {
        if ((object.GetComponentCalls() & calls) == 0) return;
        for (const auto& c : object.Components())
            if ((c->GetCalls() & calls) != 0) targets.emplace_back(c.get());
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
