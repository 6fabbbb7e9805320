#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in a rect's own local space.
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// The rectangle of a UI object, laid out inside its parent's rectangle: anchors (fractions of the
// parent rectangle), a pivot (fraction of its own), the size beyond the anchors and the position
// of the pivot from the anchors' reference point. The position lives in the object's transform
// (local x and y), so moving the transform moves the rectangle; when a rectangle changes size,
// its children keep their anchored positions.
class RectTransform : public Component {
  public:
    // A new scene object with a rectangle, under `parent` when given.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's rectangle, added when it has none.
    static RectTransform* Of(SceneObject& object);

    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // The lower-left and upper-right corners' distances from their anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Anchors (0, 0) to (1, 1) and both offsets zero: the parent's whole rectangle.
    void Stretch();

    // This rectangle in its own local space (the pivot at the origin).
    Rect GetRect() const;
    // The parent's rectangle in the parent's local space; a point at the origin without a parent rect.
    Rect GetParentRect() const;
    // World corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    RectTransform* GetParentRectTransform() const;

  private:
    Vector2 AnchorReference() const;
    template <typename F>
    void ChangeLayout(F&& change);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
};

}  // namespace engine
