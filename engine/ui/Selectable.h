#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The base of the controls a finger presses: whether it is interactable (itself and every canvas
// group above it), and a colour transition that tints its target graphic for the normal,
// highlighted (pointer over it), pressed and disabled states.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor = kWhite;
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    void Awake() override;
    void OnEnable() override { ApplyTransition(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTransition(); }

    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and by every canvas group above it.
    bool IsInteractable() const;
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    State CurrentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

  protected:
    void ApplyTransition();

  private:
    Ref<Graphic> targetGraphic_;
    STONETOWER_COMPONENT_FRIEND(Selectable);
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
