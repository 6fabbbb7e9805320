#pragma once

#include <string>

namespace Ruvan {

// What every signal is: something with a name that identifies its class.
class ISignal {
  public:
    virtual ~ISignal() = default;
    virtual const std::string& Hash() = 0;
};

}  // namespace Ruvan
