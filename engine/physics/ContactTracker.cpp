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

// Counts the dispatches of every tracker, so a collider's kept calls name the one that read them.
std::uint64_t NextDispatch() {
    static std::uint64_t dispatches = 0;
    return ++dispatches;
}

}  // namespace

void ContactTracker::Touch(std::uint64_t key, Collider* a, Collider* b, bool trigger, std::uint32_t first,
                           std::uint32_t count) {
    auto [at, added] = pairs_.InsertIndex(key);
    Pair& p = pairs_.At(at).value;
    if (added) {
        seen_.push_back(0);
        p.a = a;
        p.b = b;
        p.ground = b == nullptr;
        p.trigger = trigger;
        for (Collider* c : {a, b})
            if (c != nullptr) ++c->contactPairs_;
    } else if (p.trigger != trigger) {
        // The pair changed kind (a trigger became solid): the old contact ends, a new one begins.
        AddExit(key, p);
        p.trigger = trigger;
        added = true;
    }
    seen_[at] = 1;
    Event e;
    e.phase = added ? Phase::Enter : Phase::Stay;
    e.key = key;
    e.a = a;
    e.b = b;
    e.trigger = trigger;
    e.ground = p.ground;
    e.first = first;
    e.count = count;
    events_.push_back(e);
}

ContactTracker::Report ContactTracker::ReportOf(const Event& e) {
    Report r{e.a, e.b, e.trigger, Vector3(0.0f), Vector3(0.0f)};
    contacts_.clear();
    const std::span<const ContactSolver::Point> points = stepPoints_.subspan(e.first, e.count);
    for (const ContactSolver::Point& p : points) {
        r.impulse += p.impulse;
        contacts_.push_back({p.point, p.normal, -p.depth});
    }
    if (!points.empty()) r.relativeVelocity = points.front().relativeVelocity;
    return r;
}

void ContactTracker::Keep(std::uint64_t key) {
    const std::size_t at = pairs_.IndexOf(key);
    if (at < seen_.size()) seen_[at] = 1;
}

void ContactTracker::ErasePairAt(std::size_t at) {
    pairs_.EraseAt(at);  // the last pair moves here, and so does its flag
    seen_[at] = seen_.back();
    seen_.pop_back();
}

void ContactTracker::AddExit(std::uint64_t key, const Pair& pair) {
    Event e;
    e.phase = Phase::Exit;
    e.key = key;
    e.a = pair.a.Get();
    e.b = pair.b.Get();
    e.trigger = pair.trigger;
    e.ground = pair.ground;
    e.first = static_cast<std::uint32_t>(exits_.size());
    exits_.push_back({pair.a, pair.b});
    events_.push_back(e);
}

void ContactTracker::Forget(const Pair& pair) {
    for (Collider* c : {pair.a.Get(), pair.b.Get()})
        if (c != nullptr) --c->contactPairs_;
}

std::uint8_t ContactTracker::CallsOf(const Collider& collider) {
    std::uint8_t calls = collider.GetObject().GetComponentCalls();
    if (const Rigidbody* body = collider.GetAttachedRigidbody())
        calls |= body->GetObject().GetComponentCalls();
    return calls;
}

bool ContactTracker::Listens(const Collider* collider, std::uint8_t calls) const {
    if (collider == nullptr) return false;
    if ((collider->GetObject().GetComponentCalls() & calls) != 0) return true;
    const Rigidbody* body = collider->GetAttachedRigidbody();
    return body != nullptr && (body->GetObject().GetComponentCalls() & calls) != 0;
}

void ContactTracker::Dispatch() {
    ended_.clear();
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        if (seen_[i] == 0) ended_.push_back(pairs_.At(i).key);
        seen_[i] = 0;
    }
    std::sort(ended_.begin(), ended_.end());
    // The exits of ended pairs go out with the rest; the pairs themselves leave first, so a call
    // that disables a collider finds nothing more to end.
    for (std::uint64_t key : ended_) {
        const std::size_t at = pairs_.IndexOf(key);
        const Pair& pair = pairs_.At(at).value;
        AddExit(key, pair);
        Forget(pair);
        ErasePairAt(at);
    }
    // Calls may end pairs (and so add exits) while these go out; those wait for the next dispatch.
    std::vector<Event> events = std::move(events_);
    std::vector<Exit> exits = std::move(exits_);
    events_ = std::move(spareEvents_);
    exits_ = std::move(spareExits_);
    events_.clear();
    exits_.clear();
    // A pair touched in this step is still there, of the kind it was touched as, until a collider
    // leaves or a call is made: only then is each event's pair looked up again.
    bool verify = pairsRemoved_;
    pairsRemoved_ = false;
    // Until the first call nothing can give a component calls it did not take: each collider's
    // objects are read once for all its events (a crowd's collider is in several). After a call
    // they are read for every event again.
    const std::uint64_t dispatch = NextDispatch();
    bool called = false;
    auto listens = [&](Collider* c, std::uint8_t calls) {
        if (c == nullptr) return false;
        if (called) return Listens(c, calls);
        if (c->contactCallsRead_ != dispatch) {
            c->contactCallsRead_ = dispatch;
            c->contactCalls_ = CallsOf(*c);
        }
        return (c->contactCalls_ & calls) != 0;
    };
    for (const Event& e : events) {
        Collider* a = e.a;
        Collider* b = e.b;
        if (e.phase == Phase::Exit) {
            a = exits[e.first].a.Get();
            b = exits[e.first].b.Get();
        } else if (verify) {
            const Pair* pair = pairs_.Find(e.key);
            if (pair == nullptr || pair->trigger != e.trigger) continue;  // ended meanwhile
        }
        const std::uint8_t calls = CallsFor(e.trigger);
        if (!listens(a, calls) && !listens(b, calls)) continue;
        const Pair side{a, b, e.ground, e.trigger};
        verify = true;
        called = true;
        if (e.phase == Phase::Exit) {
            Send(e.phase, side, Report{e.a, e.b, e.trigger, {}, {}}, {});
        } else {
            const Report r = ReportOf(e);
            Send(e.phase, side, r, contacts_);
        }
    }
    stepPoints_ = {};
    events.clear();
    exits.clear();
    spareEvents_ = std::move(events);
    spareExits_ = std::move(exits);
}

void ContactTracker::Remove(Collider& collider, bool notify) {
    if (collider.contactPairs_ <= 0) return;
    std::vector<std::pair<std::uint64_t, Pair>> ended;
    for (std::size_t i = 0; i < pairs_.Size();) {
        const auto& [key, pair] = pairs_.At(i);
        if (pair.a.Get() != &collider && pair.b.Get() != &collider) {
            ++i;
            continue;
        }
        ended.emplace_back(key, pair);
        Forget(pair);
        ErasePairAt(i);  // the last pair moves here: look at this place again
        pairsRemoved_ = true;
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
