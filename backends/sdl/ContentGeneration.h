#pragma once

#include <cstddef>

namespace backends {

// Changes whenever another bundle opens, so an asset found missing earlier is looked for again
// (a sprite drawn before its bundle has loaded appears once it has).
std::size_t ContentGeneration();

}  // namespace backends
