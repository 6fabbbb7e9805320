#pragma once

#include <string>

#include "framework/signals/ISignal.h"

namespace Ruvan {

// The name part of a signal: its Hash is the full name of the concrete signal class, with "." between
// namespace and class ("Ruvan.GameStatusHandleFinishSignal"), worked out on first read.
class ABaseSignal : public ISignal {
  public:
    const std::string& Hash() override;

  private:
    std::string _hash;
};

}  // namespace Ruvan
