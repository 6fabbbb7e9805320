/*
 * Fits a root overlay canvas to the screen and finds the root canvas above an object. UpdateLayout
 * runs on enable, on each update and after a scale change, and writes to the transforms only when
 * a compared value differs. Nested and world-space canvases return from it early.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include "engine/content/ComponentRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform::Of(GetObject());
}

RectTransform& Canvas::GetRectTransform() {
    return *RectTransform::Of(GetObject());
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
        if (t->GetObject().GetComponent<Canvas>() != nullptr) return false;
    return true;
}

Canvas* Canvas::GetRootCanvas() {
    // The walk does not stop at the first canvas found: the last one met is the topmost.
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
        if (auto* c = t->GetObject().GetComponent<Canvas>(); c != nullptr) root = c;
    return root;
}

void Canvas::SetScaleFactor(float factor) {
    // The factor later divides the screen size, so zero and negative values become 1. On a root
    // overlay canvas with a scaler, UpdateLayout replaces this value at once.
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    UpdateLayout();
}

const Canvas* Canvas::WorldSpaceRootOf(const Component& inside) {
    const Canvas* root = nullptr;
    for (const Transform* t = &inside.GetTransform(); t != nullptr; t = t->GetParent())
        if (const auto* c = t->GetObject().GetComponent<Canvas>(); c != nullptr) root = c;
    // Only the root's render mode decides; the mode of a nested canvas is not looked at.
    return root != nullptr && root->IsWorldSpace() ? root : nullptr;
}

void Canvas::UpdateLayout() {
    // A world-space canvas keeps the placement, size and scale its object was given.
    if (!IsRootCanvas() || IsWorldSpace()) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr)
        scaleFactor_ = scaler->ComputeScaleFactor();
    const Vector2 screen = Screen::Size();
    const float s = scaleFactor_;
    RectTransform& rect = GetRectTransform();
    Transform& t = GetTransform();
    const Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    // On a 1920 x 1080 screen with factor 2 the rectangle is 960 x 540 units, scaled by 2 and
    // centred at (960, 540).
    const Vector2 size = screen / s;
    if (t.GetParent() == nullptr && t.GetLocalPosition() == position &&
        t.GetLocalScale() == Vector3(s, s, s) && rect.GetSizeDelta() == size &&
        rect.GetPivot() == Vector2(0.5f))
        return;
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(size);
    // Detached before the local values are set, so that they are world values too and UI
    // coordinates match screen pixels.
    t.SetParent(nullptr);
    t.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(Vector3(s, s, s));
    t.SetLocalPosition(position);
}

STONETOWER_COMPONENT(Canvas, c) {
    c.Property("sortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder)
        .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode);
}

}  // namespace engine
