#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// The root of a tree of UI objects. An overlay canvas is drawn over the 3D view and covers the
// screen: its rectangle is the screen size divided by the scale factor, placed so that UI world
// coordinates are screen pixels (origin bottom left). A world-space canvas stands in the world
// where its transform puts it (its units are world units; it moves with its parent) and is drawn
// with the world, seen through the main camera; it takes no touches. A canvas inside another
// canvas only orders drawing.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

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

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    bool IsWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }
    // The world-space canvas this object's graphics belong to (its own or its nearest canvas's
    // root), or null for overlay canvases.
    static const Canvas* WorldSpaceRootOf(const Component& inside);

    RectTransform& GetRectTransform();
    // Sizes the root rectangle to the screen; cheap when nothing changed. Called each frame and
    // by the event system before it looks for what is under a finger.
    void UpdateLayout();

  private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

}  // namespace engine
