/*
 * Turns a portal's symbol a little each frame and keeps the canvas started last as the shared
 * instance.
 */
#include "screens/canvases/PortalCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the canvas of the portal made last.
    engine::Ref<PortalCanvas> Instance;
};
RManagerState<State> state("PortalCanvas");

}  // namespace

PortalCanvas* PortalCanvas::Instance() {
    return state->Instance.Get();
}

void PortalCanvas::Start() {
    state->Instance = this;
}

void PortalCanvas::LateUpdate() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: a frame of 0.02 s
    // turns the symbol 90 * 0.02 = 1.8 degrees.
    if (engine::SceneObject* symbol = _symbol.Get(); symbol != nullptr)
        symbol->GetTransform().Rotate({0.0f, kDegreesPerSecond * engine::Time::DeltaTime(), 0.0f});
}

STONETOWER_COMPONENT(PortalCanvas, c) {
    c.Field("_symbol", &PortalCanvas::_symbol);
}

}  // namespace Ruvan
