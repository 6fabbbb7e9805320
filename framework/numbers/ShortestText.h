#pragma once

#include <string>

namespace Ruvan {

// The shortest plain decimal text that reads back as the same value ("4.5", "12.3", "10"),
// never in exponent form and never dependent on the machine's locale.
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace Ruvan
