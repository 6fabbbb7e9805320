/*
 * Works out a UI rectangle from its anchors, pivot and sizeDelta on request, going up the parents
 * for their sizes. The pivot's position is stored in the transform's local x and y, and the
 * anchored position is derived from it and the parent's rectangle. Changing a layout field
 * therefore alters what anchored positions mean, here and in the children. Such changes go through
 * ChangeLayout, which reads those positions beforehand and writes them back afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>
#include "engine/content/ComponentRegistry.h"

#include "engine/core/SceneObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    SceneObject* object = SceneObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>(); rect != nullptr) return rect;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRectTransform() const {
    Transform* parent = GetTransform().GetParent();
    return parent == nullptr ? nullptr : parent->GetObject().GetComponent<RectTransform>();
}

Rect RectTransform::GetParentRect() const {
    const RectTransform* parent = GetParentRectTransform();
    return parent == nullptr ? Rect{} : parent->GetRect();
}

Rect RectTransform::GetRect() const {
    const Rect parent = GetParentRect();
    Rect r;
    // With a 400-wide parent, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 220. When
    // the anchors coincide, the size is sizeDelta alone.
    r.size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    r.min = -pivot_ * r.size;
    return r;
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = GetParentRect();
    const Vector2 lo = parent.min + parent.size * anchorMin_;
    const Vector2 hi = parent.min + parent.size * anchorMax_;
    return lo + (hi - lo) * pivot_;
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 p = GetTransform().GetLocalPosition();
    return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Transform& t = GetTransform();
    const Vector2 p = AnchorReference() + v;
    // Local z is not part of the layout and is carried over.
    t.SetLocalPosition(Vector3(p.x, p.y, t.GetLocalPosition().z));
}

// Children keep their anchored positions while this rectangle changes, all the way down.
template <typename F>
void RectTransform::ChangeLayout(F&& change) {
    // Must be filled before the change, while the old reference points still hold. If a centred
    // parent grows from 400 to 600 wide, a child kept at -10 from the right anchor moves from
    // local x 190 to 290.
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    std::vector<Transform*> stack(GetTransform().Children().rbegin(), GetTransform().Children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* rect = t->GetObject().GetComponent<RectTransform>(); rect != nullptr)
            kept.emplace_back(rect, rect->GetAnchoredPosition());
        // Pushed in reverse so the first child is visited first. Objects without a rectangle are
        // still descended through.
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
            stack.push_back(*it);
    }
    // Anchors and pivot also enter this rectangle's own reference point, so changing an anchor can
    // move the object while its anchored position stays the same.
    const Vector2 own = GetAnchoredPosition();
    change();
    SetAnchoredPosition(own);
    for (auto& [rect, position] : kept)
        rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeLayout([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::GetOffsetMin() const {
    // The anchor span cancels out, leaving only sizeDelta: an anchored position of 30, a sizeDelta
    // of 100 and a pivot of 0.5 give offsets of -20 and 80.
    return GetAnchoredPosition() - sizeDelta_ * pivot_;
}
Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before resizing, which would move this corner. With offsets -20 and 80, setting the
    // minimum to 0 gives size 80 and position 40, so the maximum stays at 80.
    const Vector2 max = GetOffsetMax();
    const Vector2 size = max - v;
    SetSizeDelta(size);
    SetAnchoredPosition(v + size * pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = GetOffsetMin();
    const Vector2 size = v - min;
    SetSizeDelta(size);
    SetAnchoredPosition(min + size * pivot_);
}

void RectTransform::Stretch() {
    ChangeLayout([&] {
        anchorMin_ = Vector2(0.0f);
        anchorMax_ = Vector2(1.0f);
        sizeDelta_ = Vector2(0.0f);
    });
    // Has to follow ChangeLayout, which puts the old anchored position back.
    SetAnchoredPosition(Vector2(0.0f));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Corners are taken around the pivot in local space and then transformed, so rotation and
    // scale are included.
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    const Vector2 max = r.Max();
    return {t.TransformPoint(Vector3(r.min.x, r.min.y, 0.0f)),
            t.TransformPoint(Vector3(r.min.x, max.y, 0.0f)), t.TransformPoint(Vector3(max.x, max.y, 0.0f)),
            t.TransformPoint(Vector3(max.x, r.min.y, 0.0f))};
}

STONETOWER_COMPONENT(RectTransform, c) {
    c.Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition,
                  &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
