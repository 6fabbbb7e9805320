#pragma once

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The beat-game pop-up, opened when the last wave of the game is cleared: the run's statistics
// (without the last hit), going on into the next pass, or restarting. Its bag button stays hidden.
class UIBeatGamePop : public RUIBase {
  public:
    // From this pass on there is no content to go on into.
    static constexpr int kLastPass = 2;

    void OnInit(RUIManager::UINameEnum name) override;
    void OnShow(const UIData* data) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // "bt_Restart": the restart confirmation.
    void OpenRestart();
    // "bt_Bag": the bag in place of the pop-up.
    void OpenBag();
    // "bt_Resume": the next pass; after the last one, the message that there is no more, with game
    // time still paused until the message box resumes it.
    void Resume();
};

}  // namespace Ruvan
