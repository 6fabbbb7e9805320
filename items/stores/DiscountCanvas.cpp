/*
 * Start registers the sign, turns it once and sets the panel from the store's refresh price;
 * nothing here runs per frame, so a later change of that price needs another call to UpdatePanel.
 */
#include "items/stores/DiscountCanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"
#include "framework/singletons/RManagerState.h"
#include "items/stores/StoreManager.h"

namespace Ruvan {
namespace {

struct State {
    engine::Ref<DiscountCanvas> Instance;  // run: the sign of the store map on show
};
RManagerState<State> state("DiscountCanvas");

}  // namespace

DiscountCanvas* DiscountCanvas::Instance() {
    return state->Instance.Get();
}

void DiscountCanvas::Start() {
    state->Instance = this;
    if (const engine::Camera* camera = engine::Camera::Main(); camera != nullptr) {
        engine::Transform& at = GetObject().GetTransform();
        // The target is the sign's own position plus the camera's forward, so it stands parallel
        // to the view instead of turning towards the camera.
        at.LookAt(at.GetPosition() + camera->GetTransform().GetForward());
    }
    UpdatePanel();
}

void DiscountCanvas::UpdatePanel() {
    // The store registers itself in its own Start; until that has run there is nothing to ask
    // here.
    const StoreManager* store = StoreManager::Instance();
    if (store == nullptr) return;
    if (engine::SceneObject* panel = _panel.Get(); panel != nullptr)
        panel->SetActive(store->GetRefreshPrice() == 0);
}

STONETOWER_COMPONENT(DiscountCanvas, c) {
    c.Field("_panel", &DiscountCanvas::_panel).Field("_text", &DiscountCanvas::_text);
}

}  // namespace Ruvan
