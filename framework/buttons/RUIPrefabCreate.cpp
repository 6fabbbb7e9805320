/*
 * Builds a press button in code, adding its parts in the order they depend on each other and then
 * its layout.
 */
#include "framework/buttons/RUIPrefabCreate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/buttons/RPressButton.h"

namespace Ruvan {

engine::SceneObject* RUIPrefabCreate::PressButtonInstance(engine::Transform* par) {
    auto* rect = engine::RectTransform::Create("RPressButton", par);
    engine::SceneObject& object = rect->GetObject();
    auto* image = object.AddComponent<engine::Image>();
    // The image has to exist first, as the button is given it as its target.
    object.AddComponent<engine::Button>()->SetTargetGraphic(image);
    object.AddComponent<RPressButton>();
    // With both anchors at one point the size delta is the full size, whatever the parent's size.
    rect->SetAnchorMin(engine::Vector2(0.5f));
    rect->SetAnchorMax(engine::Vector2(0.5f));
    rect->SetSizeDelta(engine::Vector2(160.0f, 40.0f));
    object.GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    object.GetTransform().SetLocalScale(engine::Vector3(1.0f));
    return &object;
}

}  // namespace Ruvan
