#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off control: a click flips it; its check graphic is shown while it is on; listeners hear
// every change of the value.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    void Start() override { ShowCheck(); }

    bool GetIsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;

  private:
    void ShowCheck();
    STONETOWER_COMPONENT_FRIEND(Toggle);

    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
    bool isOn_ = true;
};

}  // namespace engine
