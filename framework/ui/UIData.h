#pragma once

#include <any>
#include <map>
#include <string>

namespace Ruvan {

// The show data of a screen: values of any type by text key ("T", "A", "Position", "CD", ...).
using UIData = std::map<std::string, std::any>;

}  // namespace Ruvan
