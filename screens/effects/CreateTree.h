#pragma once

#include "engine/core/Component.h"

namespace Ruvan {

// A marker left on scenery by the scene tools; it does nothing.
class CreateTree : public engine::Component {};

}  // namespace Ruvan
