#pragma once

#include <functional>
#include <string>

#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// One of the game manager's status listeners: the class it belongs to (named in logs) and its
// handler, which acknowledges every phase it is given by dispatching GameStatusHandleFinishSignal
// with the same status and phase, at once or when its work is done.
struct GameStatusListener {
    std::string name;
    std::function<void(GameStatusEnum, ActionStatusEnum)> handler;
};

}  // namespace Ruvan
