#pragma once

#include <string>
#include <typeinfo>

namespace Ruvan {

// The readable C++ name of a type, "Ruvan::GameStatusHandleFinishSignal", for hashes and logs.
std::string TypeName(const std::type_info& type);

}  // namespace Ruvan
