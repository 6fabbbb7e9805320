/*
 * Runs the task's own test only once initialisation has succeeded.
 */
#include "engine/bt/ConditionTask.h"

namespace engine {

bool ConditionTask::Check() {
    return EnsureInitialised() && OnCheck();
}

}  // namespace engine
