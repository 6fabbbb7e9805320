#pragma once

#include <string>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The lose pop-up: the reason of the defeat, the run's statistics, and restarting or looking into
// the bag. Game time is paused while it is up.
class UILosePop : public RUIBase {
  public:
    // The defeat reason, set by the unit manager just before it opens the pop-up; emptied when shown.
    static std::string& FailWord();

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // "bt_Restart": a new run in place of this one.
    void Restart();
    // "bt_Bag": the bag in place of the pop-up.
    void OpenBag();

    // The reason shown.
    const std::string& GetFailText() const { return _failText; }

  private:
    std::string _failText;
};

}  // namespace Ruvan
