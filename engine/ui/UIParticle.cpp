/*
 * Registers UIParticle's scale under the field name "scale".
 */
#include "engine/ui/UIParticle.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

STONETOWER_COMPONENT(UIParticle, c) {
    c.Field("scale", &UIParticle::scale);
}

}  // namespace engine
