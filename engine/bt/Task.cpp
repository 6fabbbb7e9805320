/*
 * Gives a task its name for messages and performs its one-time initialisation, keeping the outcome
 * in two flags.
 */
#include "engine/bt/Task.h"

#include "engine/services/Format.h"
#include "engine/services/Log.h"

namespace engine {

const std::string& Task::GetTaskName() const {
    static const std::string none;
    return name_ != nullptr ? *name_ : none;
}

bool Task::Initialise() {
    // Set before OnInit, so a failed task is neither initialised nor logged again.
    initialised_ = true;
    const std::string error = OnInit();
    if (!error.empty()) {
        initFailed_ = true;
        Log::Error(Format("Task {0} on \"{1}\" could not be initialised: {2}", GetTaskName(),
                          agent_->GetName(), error));
    }
    return !initFailed_;
}

}  // namespace engine
