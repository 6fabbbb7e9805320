#pragma once

#include "engine/core/Component.h"

namespace Ruvan {

// An empty component that belongs with the weighted draw; it has no behaviour.
class FakeRandomTest : public engine::Component {};

}  // namespace Ruvan
