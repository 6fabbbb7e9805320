/*
 * Chainable setters that pass a null timer through, so they can wrap AddTimer directly even when
 * it rejects its arguments.
 */
#include "framework/timers/RTimerExtensions.h"

#include "framework/timers/RTimerManager.h"

namespace Ruvan {

std::shared_ptr<RTimer> RTimerExtensions::BindObject(std::shared_ptr<RTimer> timer,
                                                     const engine::Ref<engine::Object>& obj) {
    if (timer) {
        timer->bindFlag = true;
        timer->bindObj = obj;
        // Comes last: FileBound ignores a timer whose flag or object is not set.
        RTimerManager::FileBound(timer);
    }
    return timer;
}

std::shared_ptr<RTimer> RTimerExtensions::KeepOnClean(std::shared_ptr<RTimer> timer) {
    if (timer) timer->keepOnClean = true;
    return timer;
}

}  // namespace Ruvan
