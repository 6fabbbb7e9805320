#pragma once

#include <any>
#include <memory>
#include <source_location>
#include <span>
#include <vector>

#include "framework/singletons/RInstanceMono.h"
#include "framework/timers/RTimer.h"

namespace engine {
class Object;
}

namespace Ruvan {

// Holds every frame timer and advances them once a frame, newest first. Callbacks may add, clear
// and remove timers (their own included) while the list is walked; a timer added by a callback is
// first advanced in the next frame. A callback that uses an engine object binds its timer to that
// object (RTimerExtensions::BindObject) or removes the timer when the object goes.
class RTimerManager : public RInstanceMono<RTimerManager> {
  public:
    // A new timer on the list, or null (with the error "Timer参数非法") when interval <= 0,
    // time < -1, time == 0 or both callbacks are missing. `time` is the number of firings (-1: for
    // ever); `ignoreTS` measures unscaled real time. With `outputStackTrack` each firing first logs
    // the callback and where the timer was made.
    static std::shared_ptr<RTimer> AddTimer(float interval, RTimer::Callback callback,
                                            RTimer::CallbackWithObj callbackWithObj = nullptr,
                                            std::any callbackObj = {}, int time = 1, bool ignoreTS = false,
                                            bool outputStackTrack = false,
                                            std::source_location createdAt = std::source_location::current());

    // Clears the holder's timer, takes it off the list and empties the holder's reference.
    static void RemoveTimer(std::shared_ptr<RTimer>& timer);

    // Drops every timer at once without clearing it (holders still read clearFlag false), except the
    // timers marked keepOnClean.
    static void CleanTimerList();

    // Starts three logging timers and halves the time scale; a self-check of the timers by eye.
    static void Test();

    static const std::vector<std::shared_ptr<RTimer>>& Timers();

    // Files a timer under the object it is bound to (RTimerExtensions::BindObject calls it).
    static void FileBound(const std::shared_ptr<RTimer>& timer);
    // Clears every listed timer bound to one of the objects. A pooled object going back to its
    // pool does this on every despawn: it looks only at the timers filed under those objects.
    static void ClearBoundTo(std::span<const engine::Object* const> objects);

    // The per-frame walk; the component's Update calls it.
    static void UpdateTimers();

    void Update() override;
};

}  // namespace Ruvan
