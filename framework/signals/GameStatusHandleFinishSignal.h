#pragma once

#include "framework/signals/ASignal.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// A status listener's acknowledgement of a phase: the status and phase it was given.
class GameStatusHandleFinishSignal : public ASignal<GameStatusEnum, ActionStatusEnum> {};

}  // namespace Ruvan
