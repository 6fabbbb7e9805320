/*
 * Drives coroutines as entries in one flat list. Launch takes over a routine's frame and runs it
 * to its first wait, Tick resumes the entries whose wait is over, Finish marks an entry as ended,
 * and Collect destroys the ended frames. The awaiters only write a RoutineWait into the promise,
 * which IsReady reads on a later tick. Marking and destroying are separate steps because a routine
 * may start or stop others while frames are still on the call stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Resume sets this around each handle.resume() and then puts the earlier value back, so nested
// resumes leave it as they found it.
RoutineScheduler*& ActiveScheduler() {
    static RoutineScheduler* active = nullptr;
    return active;
}

}  // namespace

// The wait is over once the frame count is strictly greater: a routine that pauses in frame 7 is
// passed over by frame 7's Tick and goes on in frame 8.
void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Frame, static_cast<double>(Time::FrameCount()), {}};
}

// The deadline is absolute and fixed at the pause: 0.5 seconds asked for at time 10.0 gives 10.5,
// and the first Tick at or past that resumes the routine.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Seconds, Time::GetTimeAsDouble() + seconds, {}};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::RealSeconds, Time::UnscaledTimeAsDouble() + seconds, {}};
}

// Returning false lets the parent run on without pausing. An id of 0 also comes back when the
// owner is inactive, so the parent then skips the child rather than wait for an end that would
// never come.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Active();
    if (scheduler == nullptr) return false;  // not run by a scheduler: nothing to wait for
    parent.promise().waitingChild = true;
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0.0, {}};
    // The parent's owner is the child's owner; the scheduler finds it by the parent's id.
    const RoutineId id = scheduler->StartChild(parent.promise().id, std::move(child));
    if (id == 0) {
        parent.promise().waitingChild = false;
        return false;  // the child ended at once: go straight on
    }
    return true;
}

RoutineScheduler* RoutineScheduler::Active() {
    return ActiveScheduler();
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    return Launch(&owner, std::move(routine), 0);
}

RoutineId RoutineScheduler::StartChild(RoutineId parent, Routine routine) {
    const Entry* p = Find(parent);
    if (p == nullptr || p->finished) return 0;
    return Launch(p->owner, std::move(routine), parent);
}

RoutineId RoutineScheduler::Launch(Component* owner, Routine routine, RoutineId parent) {
    if (!routine.Valid()) return 0;
    if (!owner->GetObject().ActiveInHierarchy() || owner->IsPendingDestroy()) {
        Log::Warning("a step sequence could not start: " + owner->GetObject().GetName() + " is inactive");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    // Release empties `routine`, so its destructor leaves the frame alone; from here on Collect
    // destroys it.
    entry->handle = routine.Release();
    entry->parent = parent;
    entry->handle.promise().id = entry->id;
    Entry& e = *entry;
    // The entry must be listed before it runs: if the routine awaits a child in its first stretch,
    // StartChild looks this entry up by id. Entries are separate heap objects, so `e` holds even
    // when that makes the list grow.
    entries_.push_back(std::move(entry));
    Resume(e);
    if (e.finished) {
        Collect();
        return 0;
    }
    return e.id;
}

bool RoutineScheduler::IsReady(const Entry& e) const {
    if (e.finished || e.running) return false;
    const auto& promise = e.handle.promise();
    if (promise.waitingChild) return false;
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return Time::FrameCount() > wait.until;
        case RoutineWait::Kind::Seconds:
            return Time::GetTimeAsDouble() >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::UnscaledTimeAsDouble() >= wait.until;
        case RoutineWait::Kind::Until:
            // An empty predicate ends the wait at the next check, for Until and While alike.
            return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::While:
            return !wait.predicate || !wait.predicate();
        case RoutineWait::Kind::Child:
            // Reached only when waitingChild is already false, as after Stop ended the child: the
            // parent goes on when Tick next visits it.
            return true;
    }
    return true;
}

void RoutineScheduler::Resume(Entry& e) {
    RoutineScheduler* previous = ActiveScheduler();
    ActiveScheduler() = this;
    ++depth_;
    e.running = true;
    e.handle.resume();
    e.running = false;
    --depth_;
    ActiveScheduler() = previous;
    if (e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    // Set before the children are ended: each of them looks up its parent, finds it finished and
    // so does not resume it.
    e.finished = true;
    if (e.handle && e.handle.done() && e.handle.promise().error) {
        // Rethrowing is the way to get at the message of a stored exception. The error is logged
        // and ends this routine and its children, not the frame loop.
        try {
            std::rethrow_exception(e.handle.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(e.owner->TypeName() + " step sequence threw: " + ex.what());
        } catch (...) {
            Log::Error(e.owner->TypeName() + " step sequence threw an unknown exception");
        }
    }
    // Children go with their parent.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->parent == e.id && !entries_[i]->finished) Finish(*entries_[i]);
    // A child that ends in its first stretch does so while its parent is still running inside
    // await_suspend. The awaiter then lets the parent go on by returning false, and a Resume here
    // would continue it twice.
    if (e.parent != 0) {
        if (Entry* p = Find(e.parent); p != nullptr && !p->finished) {
            p->handle.promise().waitingChild = false;
            // A parent waiting on this child goes on at once, in the same frame.
            if (!p->running && p->handle.promise().wait.kind == RoutineWait::Kind::Child) Resume(*p);
        }
    }
}

// Finished entries are freed here, so callers copy what they need beforehand and touch no entry
// afterwards.
void RoutineScheduler::Collect() {
    if (depth_ > 0) return;  // frames on the stack are destroyed once they have returned
    for (auto& e : entries_) {
        if (e->finished && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = Find(id);
    if (e == nullptr || e->finished) return;
    const RoutineId parent = e->parent;
    e->parent = 0;  // a stopped child does not resume its parent from inside Stop
    Finish(*e);
    if (parent != 0)
        if (Entry* p = Find(parent); p != nullptr) p->handle.promise().waitingChild = false;
    Collect();
}

// A child has its parent's owner, so whole trees end here, and with `parent` at 0 Finish has
// nobody to resume.
void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == &owner && !e.finished) {
            e.parent = 0;
            Finish(e);
        }
    }
    Collect();
}

void RoutineScheduler::StopAllOn(const SceneObject& object) {
    // Every pooled object's despawn comes here, mostly with no step sequence running anywhere.
    if (entries_.empty()) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (&e.owner->GetObject() == &object && !e.finished) {
            e.parent = 0;
            Finish(e);
        }
    }
    Collect();
}

// Sets the flags directly instead of calling Finish, so no parent is resumed and no stored error
// is logged.
void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) {
        e->parent = 0;
        e->finished = true;
    }
    Collect();
}

void RoutineScheduler::Tick() {
    // The count is taken up front, so a routine started during this pass, which has already run to
    // its first wait, is not visited until the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (IsReady(e)) Resume(e);
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = Find(id);
    // An ended routine can stay listed until Collect runs, so finding its entry is not enough.
    return e != nullptr && !e->finished;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (!e->finished) ++n;
    return n;
}

}  // namespace engine
