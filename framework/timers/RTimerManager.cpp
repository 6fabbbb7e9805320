#include "framework/timers/RTimerManager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/tween/AddressFilter.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerExtensions.h"

namespace Ruvan {
namespace {

// A set of objects that answers "maybe" for few it never held and never "no" for one it holds:
// each object sets a bit of two filters, the second under a scrambled address. A despawn asks it
// for every object of the instance; with a few hundred objects bound at once a single filter's
// "maybe" sends one ask in a dozen or so to the map, whose buckets lie cold.
class BoundFilter {
  public:
    void Add(const engine::Object* object) {
        first_.Add(object);
        second_.Add(Scrambled(object));
    }
    bool MayContain(const engine::Object* object) const {
        return first_.MayContain(object) && second_.MayContain(Scrambled(object));
    }
    void Clear() {
        first_.Clear();
        second_.Clear();
    }

  private:
    static const void* Scrambled(const engine::Object* object) {
        return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(object) ^
                                             std::uintptr_t{0x9E3779B97F4A7C15ull});
    }
    engine::AddressFilter first_;
    engine::AddressFilter second_;
};

struct State {
    // Run state: CleanTimerList drops the timers at a run's end (but the screens' own).
    std::vector<std::shared_ptr<RTimer>> _TimerList;
    // Process-long: ids count up and are never reused.
    std::int64_t _nextId = 0;
    // The id of the timer being advanced.
    std::int64_t _tempID = 0;
    // Bound timers by the object they were bound to. An entry may be stale (the timer cleared,
    // gone or bound elsewhere since): each use checks the timer's own binding.
    std::unordered_map<const engine::Object*, std::vector<std::weak_ptr<RTimer>>> _byBound;
    // Every key of _byBound (and some that left it): most despawned objects have no timers.
    BoundFilter _boundFilter;
    // Filed entries since the last prune.
    std::size_t _filed = 0;
    // The per-frame walk is on: timers leaving the list leave a hole (null), closed after the walk.
    bool _walking = false;
};

RManagerState<State> state("RTimerManager");

// The timer is still bound to `object` and not cleared.
bool BoundTo(const RTimer& timer, const engine::Object* object) {
    return timer.bindFlag && !timer.GetClearFlag() && timer.bindObj.Get() == object;
}

// Drops the entries of timers that are gone, cleared or bound elsewhere.
void PruneBound() {
    state->_boundFilter.Clear();
    for (auto it = state->_byBound.begin(); it != state->_byBound.end();) {
        const engine::Object* object = it->first;
        std::erase_if(it->second, [object](const std::weak_ptr<RTimer>& weak) {
            const std::shared_ptr<RTimer> timer = weak.lock();
            return timer == nullptr || !BoundTo(*timer, object);
        });
        if (it->second.empty()) {
            it = state->_byBound.erase(it);
        } else {
            state->_boundFilter.Add(object);
            ++it;
        }
    }
    state->_filed = 0;
}

}  // namespace

const std::vector<std::shared_ptr<RTimer>>& RTimerManager::Timers() {
    return state->_TimerList;
}

std::shared_ptr<RTimer> RTimerManager::AddTimer(float interval, RTimer::Callback callback,
                                                RTimer::CallbackWithObj callbackWithObj, std::any callbackObj,
                                                int time, bool ignoreTS, bool outputStackTrack,
                                                std::source_location createdAt) {
    if (!(interval > 0.0f) || time < -1 || time == 0 || (!callback && !callbackWithObj)) {
        engine::Log::Error("Timer参数非法");
        return nullptr;
    }
    // Only uniqueness matters for the id; a counter keeps the game's random sequence untouched.
    auto timer =
        std::make_shared<RTimer>(++state->_nextId, interval, std::move(callback), std::move(callbackWithObj),
                                 std::move(callbackObj), time, ignoreTS, outputStackTrack, createdAt);
    state->_TimerList.push_back(timer);
    return timer;
}

void RTimerManager::RemoveTimer(std::shared_ptr<RTimer>& timer) {
    if (!timer) return;
    timer->Clear();
    if (auto it = std::find(state->_TimerList.begin(), state->_TimerList.end(), timer);
        it != state->_TimerList.end()) {
        // During the walk the others keep their places, so none is advanced twice or skipped.
        if (state->_walking)
            it->reset();
        else
            state->_TimerList.erase(it);
    }
    timer.reset();
}

void RTimerManager::CleanTimerList() {
    std::vector<std::shared_ptr<RTimer>> kept;
    for (const auto& timer : state->_TimerList)
        if (timer && timer->keepOnClean) kept.push_back(timer);
    state->_TimerList = std::move(kept);
    // The dropped timers are off the list without being cleared: no despawn clears them later.
    state->_byBound.clear();
    state->_boundFilter.Clear();
    state->_filed = 0;
    for (const auto& timer : state->_TimerList)
        if (timer->bindFlag) FileBound(timer);
}

void RTimerManager::FileBound(const std::shared_ptr<RTimer>& timer) {
    if (!timer || !timer->bindFlag) return;
    const engine::Object* object = timer->bindObj.Get();
    if (object == nullptr) return;
    state->_boundFilter.Add(object);
    state->_byBound[object].emplace_back(timer);
    // Objects destroyed outright are never looked up again: their entries go in a prune, once as
    // many have been filed as there are timers.
    if (++state->_filed > 64 + state->_TimerList.size()) PruneBound();
}

void RTimerManager::ClearBoundTo(std::span<const engine::Object* const> objects) {
    for (const engine::Object* object : objects) {
        if (!state->_boundFilter.MayContain(object)) continue;
        const auto it = state->_byBound.find(object);
        if (it == state->_byBound.end()) continue;
        // Taken out first: clearing runs no callback, but the list must not move under the walk.
        const std::vector<std::weak_ptr<RTimer>> filed = std::move(it->second);
        state->_byBound.erase(it);
        for (const std::weak_ptr<RTimer>& weak : filed)
            if (const std::shared_ptr<RTimer> timer = weak.lock();
                timer != nullptr && BoundTo(*timer, object))
                timer->Clear();
    }
}

void RTimerManager::UpdateTimers() {
    // Timers that leave the list are nulled in place and the holes closed once after the walk:
    // erasing each from the middle costs a shift of the list per timer.
    state->_walking = true;
    for (std::size_t i = state->_TimerList.size(); i-- > 0;) {
        if (i >= state->_TimerList.size()) continue;  // callbacks cleaned the list
        const std::shared_ptr<RTimer> timer = state->_TimerList[i];
        if (!timer) continue;
        state->_tempID = timer->id;
        if (timer->GetClearFlag()) {
            state->_TimerList[i].reset();
            continue;
        }
        if (!timer->Update() && i < state->_TimerList.size() && state->_TimerList[i] &&
            state->_TimerList[i]->id == state->_tempID)
            state->_TimerList[i].reset();
    }
    state->_walking = false;
    std::erase(state->_TimerList, nullptr);
}

void RTimerManager::Update() {
    UpdateTimers();
}

void RTimerManager::Test() {
    auto stamp = [] { return engine::Format("{0}", engine::Time::RealtimeSinceStartup()); };
    AddTimer(
        1.0f, [stamp] { engine::Log::Info("Test1: " + stamp()); }, nullptr, {}, 3, true);
    AddTimer(
        0.00001f, nullptr, [stamp](const std::any&) { engine::Log::Info("Test2: " + stamp()); },
        std::string("Test2"), 4);
    RTimerExtensions::BindObject(
        AddTimer(
            1.0f, [stamp] { engine::Log::Info("Test3: " + stamp()); }, nullptr, {}, 3),
        engine::SceneObject::Create("RTimerTest"));
    engine::Time::SetTimeScale(0.5f);
}

}  // namespace Ruvan
