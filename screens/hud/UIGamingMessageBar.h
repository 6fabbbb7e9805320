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

    // The bar over a portal the hero stands in: its style names the room (map 1 and None are the
    // plain teleport), its fill the seconds stood. So far its state; the HUD draws it.
    void ShowPortalBar() {
        _isPortalBarShown = true;
        _portalFill = 0.0f;
    }
    void HidePortalBar() { _isPortalBarShown = false; }
    void SetPortalBarStyle(std::int32_t roomType) { _portalStyle = roomType; }
    void UpdatePortalBar(float fill, const engine::Vector3& worldPos) {
        _portalFill = fill;
        _portalPos = worldPos;
    }
    bool IsPortalBarShown() const { return _isPortalBarShown; }
    std::int32_t GetPortalBarStyle() const { return _portalStyle; }
    float GetPortalBarFill() const { return _portalFill; }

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
    bool _isPortalBarShown = false;
    std::int32_t _portalStyle = 0;
    float _portalFill = 0.0f;
    engine::Vector3 _portalPos{0.0f};
};

}  // namespace Ruvan
