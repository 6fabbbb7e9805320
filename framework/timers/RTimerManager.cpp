#include "framework/timers/RTimerManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/timers/RTimerExtensions.h"

namespace Ruvan {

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
        std::make_shared<RTimer>(++_nextId, interval, std::move(callback), std::move(callbackWithObj),
                                 std::move(callbackObj), time, ignoreTS, outputStackTrack, createdAt);
    _TimerList.push_back(timer);
    return timer;
}

void RTimerManager::RemoveTimer(std::shared_ptr<RTimer>& timer) {
    if (!timer) return;
    timer->Clear();
    if (auto it = std::find(_TimerList.begin(), _TimerList.end(), timer); it != _TimerList.end())
        _TimerList.erase(it);
    timer.reset();
}

void RTimerManager::CleanTimerList() {
    std::vector<std::shared_ptr<RTimer>> kept;
    for (const auto& timer : _TimerList)
        if (timer && timer->keepOnClean) kept.push_back(timer);
    _TimerList = std::move(kept);
}

void RTimerManager::UpdateTimers() {
    for (std::size_t i = _TimerList.size(); i-- > 0;) {
        if (i >= _TimerList.size()) continue;  // callbacks removed timers
        const std::shared_ptr<RTimer> timer = _TimerList[i];
        if (!timer) {
            _TimerList.erase(_TimerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _tempID = timer->id;
        if (timer->GetClearFlag()) {
            _TimerList.erase(_TimerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!timer->Update() && i < _TimerList.size() && _TimerList[i] && _TimerList[i]->id == _tempID)
            _TimerList.erase(_TimerList.begin() + static_cast<std::ptrdiff_t>(i));
    }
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

void RTimerManager::ResetStatics() {
    _TimerList.clear();
    _tempID = 0;
}

}  // namespace Ruvan
