#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Ruvan {

// An on-screen joystick on its touch area (this object's rectangle): a base, a handle and a
// direction arrow. While a finger is down on the touch area, UpdateJoystick (called once a frame by
// the battle loop) puts the handle under the finger, at most `handleRange` base radii from the base
// centre, and sets the input vector (x right, y up, length at most 1). Positions are screen pixels.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
  public:
    // Set in the template; read through the getters, which keep their absolute values.
    float handleRange = 1.0f;
    float deadZone = 0.0f;  // kept, never applied
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::RectTransform> arrow;

    // The first-run set-up: the handle to the base centre, the arrow hidden.
    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Vector2 Direction() const { return input; }
    float GetHandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float GetDeadZone() const { return deadZone; }
    void SetDeadZone(float value);

    engine::Image* GetBackgroundImage() const;
    engine::Image* GetHandleImage() const;
    engine::Image* GetArrowImage() const;
    engine::RectTransform* GetBaseRect() const { return baseRect.Get(); }
    bool IsPointerDown() const { return _isPointerDown; }

    // The per-frame refresh while a finger is down.
    void UpdateJoystick();
    // Where the base must be anchored to lie under a screen point; zero when the point cannot be
    // converted.
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;

  protected:
    // Lets a joystick move its base toward the finger `pointerPos`; `radius` is the base's radius
    // in pixels.
    virtual void HandleInput(engine::Vector2 pointerPos, float radius);
    // The base's centre on the screen.
    engine::Vector2 BaseScreenPosition() const;
    void SetBaseAnchoredPosition(engine::Vector2 position) const;
    void SetBaseActive(bool active) const;

    engine::Ref<engine::RectTransform> baseRect;
    engine::Ref<engine::Canvas> canvas;
    bool _isPointerDown = false;
    engine::Vector2 input{0.0f};

  private:
    void PlaceHandle(engine::Vector2 centre, float range, engine::Vector2 pointer);
};

}  // namespace Ruvan
