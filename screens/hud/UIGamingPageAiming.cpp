// The page's half of aiming an active item: the item joystick and the cancel icon.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RUIManager.h"
#include "items/slots/ActiveItemDrag.h"
#include "screens/hud/UIGamingPage.h"

namespace Ruvan {
namespace {

// Falls back to 1 without a canvas, so rect sizes then count as screen sizes unchanged.
float ScaleFactor() {
    const engine::Canvas* canvas = RUIManager::Canva();
    return canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
}

// Gives (0, 0) for a null object or one without a RectTransform, so callers may pass a joystick
// they have not checked. The size is unscaled; callers multiply it by ScaleFactor before mixing it
// with positions.
engine::Vector2 SizeOf(const engine::SceneObject* go) {
    const auto* rect = go != nullptr ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetRect().size : engine::Vector2(0.0f);
}

}  // namespace

// A slot starts the aiming and null ends it. Starting places the joystick, hides the slots' icons
// and only then shows the joystick, so it never appears at its previous place.
void UIGamingPage::UseItem(ActiveItemDrag* itemDrag, engine::Vector2 finger) {
    engine::SceneObject* joystick = _itemJoystick.Get();
    if (itemDrag == nullptr) {
        // The slots were hidden one by one, so each gets its colours back whatever the grid's state.
        _isItemGridFaded = true;
        FadeItemGrid(false);
        if (joystick != nullptr) joystick->SetActive(false);
        return;
    }
    for (const engine::Ref<ActiveItemDrag>& ref : _itemSlot) {
        ActiveItemDrag* slot = ref.Get();
        if (slot == nullptr) continue;
        if (slot == itemDrag && joystick != nullptr) {
            const engine::Vector3 own = joystick->GetTransform().GetPosition();
            // Only the height follows the finger; x and z stay the joystick's own. The point is
            // kept as the centre that StepItemJoystick measures from, and the handle starts on it,
            // so direction and magnitude are zero until the finger moves.
            _itemJoystickPosition = engine::Vector3(own.x, finger.y, own.z);
            joystick->GetTransform().SetPosition(_itemJoystickPosition);
            _joystickHandlePosition = _itemJoystickPosition;
            if (engine::SceneObject* handle = _joystickHandle.Get(); handle != nullptr)
                handle->GetTransform().SetPosition(_itemJoystickPosition);
        }
        slot->HideIcon();
    }
    if (joystick != nullptr) joystick->SetActive(true);
}

void UIGamingPage::ShowCancelArea() {
    engine::SceneObject* icon = _cancelIcon.Get();
    if (icon == nullptr) return;
    icon->SetActive(true);
    const engine::SceneObject* joystick = _itemJoystick.Get();
    if (joystick == nullptr) return;
    const engine::Vector3 own = icon->GetTransform().GetPosition();
    // Adds one full scaled joystick height to the joystick's y: at y 200 with height 150 and scale
    // 2, the icon goes to 500.
    const float y = joystick->GetTransform().GetPosition().y + SizeOf(joystick).y * ScaleFactor();
    icon->GetTransform().SetPosition(engine::Vector3(own.x, y, own.z));
}

void UIGamingPage::HideCancelArea() {
    if (engine::SceneObject* icon = _cancelIcon.Get(); icon != nullptr) icon->SetActive(false);
}

bool UIGamingPage::IsInCancelArea(engine::Vector2 point) const {
    const engine::SceneObject* icon = _cancelIcon.Get();
    if (icon == nullptr || !icon->ActiveSelf()) return false;
    const engine::Image* image = _cancelIconImage.Get();
    const float width = image != nullptr ? SizeOf(&image->GetObject()).x : SizeOf(icon).x;
    const engine::Vector3 at = icon->GetTransform().GetPosition();
    // The area is a circle around the icon, not its rectangle: width 80 at scale 1.5 gives radius
    // 60, and a point exactly 60 away is outside.
    return glm::distance(point, engine::Vector2(at.x, at.y)) < width * 0.5f * ScaleFactor();
}

void UIGamingPage::StepItemJoystick(engine::Vector2 finger) {
    const engine::SceneObject* joystick = _itemJoystick.Get();
    if (joystick == nullptr) return;
    const float r = SizeOf(joystick).x * 0.5f * ScaleFactor();
    const engine::Vector2 centre(_itemJoystickPosition.x, _itemJoystickPosition.y);
    const engine::Vector2 v = finger - centre;
    engine::Vector2 handle = finger;
    // Beyond the rim the handle keeps the finger's angle but stops at radius r: with r 100, an
    // offset of (300, 400) becomes (60, 80).
    if (glm::length(v) > r) {
        const float a = std::atan2(v.y, v.x);
        handle = centre + r * engine::Vector2(std::cos(a), std::sin(a));
    }
    _joystickHandlePosition = engine::Vector3(handle.x, handle.y, _itemJoystickPosition.z);
    if (engine::SceneObject* h = _joystickHandle.Get(); h != nullptr)
        h->GetTransform().SetPosition(_joystickHandlePosition);
}

engine::Vector3 UIGamingPage::GetItemJoystickDir() const {
    const engine::Vector3 v = _joystickHandlePosition - _itemJoystickPosition;
    // Screen up becomes ground z, so an offset of (3, 4) gives (0.6, 0, 0.8). A centred handle
    // returns zero, as a zero vector cannot be normalized.
    const engine::Vector3 ground(v.x, 0.0f, v.y);
    return glm::length(ground) > 0.0f ? glm::normalize(ground) : engine::Vector3(0.0f);
}

float UIGamingPage::GetItemJoystickMagnitude() const {
    const engine::SceneObject* joystick = _itemJoystick.Get();
    const float r = SizeOf(joystick).x * 0.5f * ScaleFactor();
    // The radius is zero without a joystick or its rect, and must not reach the division below.
    if (r <= 0.0f) return 0.0f;
    const engine::Vector3 v = _joystickHandlePosition - _itemJoystickPosition;
    return std::min(1.0f, glm::length(engine::Vector2(v.x, v.y)) / r);
}

void UIGamingPage::OnHide(bool hasAnim) {
    ActiveItemDrag::CancelDrag();
    RUIBase::OnHide(hasAnim);
}

}  // namespace Ruvan
