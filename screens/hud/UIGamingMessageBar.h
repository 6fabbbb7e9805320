#pragma once

#include <cstdint>

#include "framework/ui/RUIBase.h"

namespace Ruvan {

// The in-battle toolbar. So far the run's single instance, what the unit manager drives on it (the
// level and wave shown, the boss bar's state and values, the run timer's refresh) and which of its
// coin and piggy-bank icons shows. Its children, texts, bars, portal bar and music come with the
// HUD.
class UIGamingMessageBar : public RUIBase {
  public:
    // The toolbar, once the screen manager has made it; null before.
    static UIGamingMessageBar* Instance();

    void OnInit(RUIManager::UINameEnum name) override;

    // The level label: the level and wave of the run.
    void ShowLevel(std::int32_t level, std::int32_t wave);
    std::int32_t GetShownLevel() const { return _level; }
    std::int32_t GetShownWave() const { return _wave; }

    void ShowBossBar() { _bossBarActive = true; }
    void HideBossBar() { _bossBarActive = false; }
    bool IsBossBarActive() const { return _bossBarActive; }
    void SetBossBarPercentage(float v, float max);
    float GetBossBarValue() const { return _bossValue; }
    float GetBossBarMax() const { return _bossMax; }

    // Every frame from the unit manager; counted until the HUD draws the timer.
    void UpdateTimerText() { ++_timerRefreshes; }
    int GetTimerRefreshCount() const { return _timerRefreshes; }

    void HidePortalBar() {}

    // The piggy-bank icon in place of the coin icon: the run's coins go to the piggy bank.
    void ShowPiggyIcon() { _isPiggyIconShown = true; }
    bool IsPiggyIconShown() const { return _isPiggyIconShown; }

  private:
    std::int32_t _level = 0;
    std::int32_t _wave = 0;
    bool _bossBarActive = false;
    float _bossValue = 0.0f;
    float _bossMax = 0.0f;
    int _timerRefreshes = 0;
    bool _isPiggyIconShown = false;
};

}  // namespace Ruvan
