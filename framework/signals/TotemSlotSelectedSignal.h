#pragma once

#include "framework/signals/ASignal.h"

namespace Ruvan {

// The index of the totem slot the player chose.
class TotemSlotSelectedSignal : public ASignal<int> {};

}  // namespace Ruvan
