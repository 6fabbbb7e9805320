#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its rectangle: a colour, and whether it takes touches. What is drawn
// is the colour times the tint a button gives it times the alpha of the canvas groups above it.
class Graphic : public Component {
  public:
    void Awake() override;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool GetRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The transition colour of a selectable that uses this graphic as its target.
    const Color& GetTint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Shown at all: active, enabled and under a canvas.
    bool IsDrawn() const;
    // Colour times tint times the canvas groups' alpha.
    Color DrawnColor() const;
    // Whether a screen point (pixels) lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

  private:
    Color color_ = kWhite;
    Color tint_ = kWhite;
    bool raycastTarget_ = true;
};

}  // namespace engine
