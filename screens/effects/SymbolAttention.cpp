/*
 * Pulses a symbol with an endless sequence of two scale tweens. Start takes the scale it finds as
 * the resting size, so a symbol scaled to 2 beforehand swells to 2.4 and returns to 2.
 */
#include "screens/effects/SymbolAttention.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Ruvan {

void SymbolAttention::Start() {
    engine::Transform& t = GetTransform();
    _initScale = t.GetLocalScale();
    _pulse = engine::Tweens::NewSequence();
    _pulse.Append(engine::TransformTweens::Scale(t, _initScale * kPulseScale, kPulseTime))
        .Append(engine::TransformTweens::Scale(t, _initScale, kPulseTime));
    _pulse.SetLoops(-1);
    _pulse.SetTarget(t);
}

STONETOWER_COMPONENT(SymbolAttention, c) {
    static_cast<void>(c);
}

}  // namespace Ruvan
