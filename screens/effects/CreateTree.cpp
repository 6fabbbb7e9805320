/*
 * Registers the marker component, which has no fields to load.
 */
#include "screens/effects/CreateTree.h"

#include "engine/content/ComponentRegistry.h"

namespace Ruvan {

STONETOWER_COMPONENT(CreateTree, c) {
    static_cast<void>(c);
}

}  // namespace Ruvan
