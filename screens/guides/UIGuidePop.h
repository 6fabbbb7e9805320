#pragma once

#include <string>
#include <vector>

#include "framework/ui/RUIBase.h"
#include "screens/guides/GuideCountdown.h"

namespace Ruvan {

// A picture guide (one screen each for the joystick, the coordinate mode, the melee attack, the
// active items, cancelling, mana crystals and the charged attack; only their templates differ).
// The battle waits while it is up; opened by a tutorial, its close button is locked for 3 s.
class UIGuidePop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    void OnHide(bool hasAnim) override;
    void Update() override;
    std::vector<std::string> ChildrenAskedFor() const override;

    void CloseGuide();
    const GuideCountdown& Countdown() const { return _countdown; }

  private:
    GuideCountdown _countdown;
};

}  // namespace Ruvan
