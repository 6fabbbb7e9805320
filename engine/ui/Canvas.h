#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// The root of a tree of UI objects, drawn over the 3D view. A root canvas covers the screen: its
// rectangle is the screen size divided by the scale factor, placed so that UI world coordinates
// are screen pixels (origin bottom left). A canvas inside another canvas only orders drawing.
class Canvas : public Component {
  public:
    void Awake() override;
    void OnEnable() override { UpdateLayout(); }
    void Update() override { UpdateLayout(); }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // The factor from canvas units to screen pixels (from the canvas scaler when there is one).
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    // Canvases with a higher order draw over and take touches before lower ones.
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    RectTransform& GetRectTransform();
    // Sizes the root rectangle to the screen; cheap when nothing changed. Called each frame and
    // by the event system before it looks for what is under a finger.
    void UpdateLayout();

  private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
};

}  // namespace engine
