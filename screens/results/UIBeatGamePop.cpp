#include "screens/results/UIBeatGamePop.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(UIBeatGamePop, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
