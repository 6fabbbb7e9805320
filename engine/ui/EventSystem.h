#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns touches (or, without touches, the mouse's left button) into pointer events for the
// top-most UI element under each pointer: down, up and click (down and up on the same handler),
// enter and exit, begin drag, drag and end drag (once the pointer has moved `dragThreshold`
// pixels from where it went down). Disabling the component stops UI input; pointers held at that
// moment are let go without a click.
class EventSystem : public Component {
  public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The event system of the running scene (the last one enabled), or null.
    static EventSystem* Current();

    float GetDragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Whether a pointer is over a UI element that takes touches.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Pointer states by id, while their pointers exist.
    const std::map<int, PointerEventData>& Pointers() const { return pointers_; }

  private:
    void Process(int id, Vector2 position, bool pressed, bool released, bool exists);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, SceneObject* target);
    void LetGo(PointerEventData& data);

    std::map<int, PointerEventData> pointers_;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
