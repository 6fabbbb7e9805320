/*
 * Grows a symbol in, bobs it and turns it. Start launches the growth and an endless two-step
 * sequence, which run side by side on scale and height; Update adds the turn frame by frame.
 */
#include "screens/effects/SymbolFloating.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Ruvan {

void SymbolFloating::Start() {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(engine::Vector3(0.0f));
    _grow = engine::TransformTweens::Scale(t, startScale, kGrowTime);
    // The starting height is the bottom of the bob: from y = 1 it moves between 1 and 1.3.
    const float y = t.GetLocalPosition().y;
    _float = engine::Tweens::NewSequence();
    _float
        .Append(engine::TransformTweens::LocalMoveY(t, y + kRise, kRiseTime).SetEase(engine::Ease::InOutSine))
        .Append(engine::TransformTweens::LocalMoveY(t, y, kRiseTime).SetEase(engine::Ease::InOutSine));
    _float.SetLoops(-1);
    _float.SetTarget(t);
}

void SymbolFloating::Update() {
    GetTransform().Rotate(engine::Vector3(0.0f, rotateSpeed * engine::Time::DeltaTime(), 0.0f));
}

STONETOWER_COMPONENT(SymbolFloating, c) {
    c.Field("rotateSpeed", &SymbolFloating::rotateSpeed).Field("startScale", &SymbolFloating::startScale);
}

}  // namespace Ruvan
