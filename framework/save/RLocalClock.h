#pragma once

#include <functional>

#include "framework/save/RDateTime.h"

namespace Ruvan {

// The machine's local date and time. Tests put their own source in place of the system clock.
class RLocalClock {
  public:
    static RDateTime Now();
    // Midnight at the start of the given day.
    static RDateTime Midnight(RDateTime value);

    // An empty source goes back to the system clock.
    static void SetSource(std::function<RDateTime()> source);
};

}  // namespace Ruvan
