#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// Asks before a run is given up for a new one.
class UIRestartPop : public RUIBase {
  public:
    void OnInit(RUIManager::UINameEnum name) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // "bt_Yes": the run ends (its saved run deleted) and a new one loads.
    void Confirm();
};

}  // namespace Ruvan
