#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The beat-game pop-up, opened when the last wave of the game is cleared. So far only the screen;
// its texts and its buttons (going on, restarting) come with the results screens.
class UIBeatGamePop : public RUIBase {};

}  // namespace Ruvan
