#pragma once

#include <string>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The lose pop-up. So far the reason it shows, taken from FailWord when it opens, and the pause of
// game time while it is up; its labels, values and buttons come with the results screens.
class UILosePop : public RUIBase {
  public:
    // The defeat reason, set by the unit manager just before it opens the pop-up; emptied when shown.
    static std::string& FailWord();

    void OnShow(const UIData* data) override;

    // The reason shown.
    const std::string& GetFailText() const { return _failText; }

  private:
    std::string _failText;
};

}  // namespace Ruvan
