#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/ui/RUIBase.h"

namespace engine {
class Image;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

// The in-battle toolbar: the hero's health and mana bars with their numbers, the coin counter's
// icon (a coin, or the piggy bank once it is owned), the level label, the run timer, the boss bar
// while bosses live, the version, and the small bar that hangs over a portal while the hero stands
// in it. The hero's notices refresh the bars; the unit manager drives the boss bar, the timer and
// the level; the portals drive the portal bar.
class UIGamingMessageBar : public RUIBase {
  public:
    // The preference that shows the run timer (above 0).
    static constexpr const char* kShowTimerKey = "ShowTimer";
    static constexpr const char* kBossMusic = "clash_defiant";
    // The coin bar takes the mana bar's place this far below it when the mana bar hides.
    static constexpr float kGoldBarLift = 3.0f;

    // The toolbar, once the screen manager has made it; null before.
    static UIGamingMessageBar* Instance();

    void OnInit(RUIManager::UINameEnum name) override;
    std::vector<std::string> ChildrenAskedFor() const override;

    // Health, mana, the coin bar's place and the coin icon, from the hero.
    void UpdateStatusBars();

    // The level label's text: empty for level 0, then by the pass (see the table in the source).
    static std::string GetLevelString(std::int32_t ngp, std::int32_t level, std::int32_t wave);
    void ShowLevel(std::int32_t level, std::int32_t wave);

    void ShowBossBar();
    void HideBossBar();
    bool IsBossBarActive() const;
    // Fill v / max; the text both numbers taken up to the next whole one.
    void SetBossBarPercentage(float v, float max);
    float GetBossBarValue() const { return _bossValue; }
    float GetBossBarMax() const { return _bossMax; }

    void SetTimerActive(bool v);
    // Every frame from the unit manager; nothing while the timer is hidden.
    void UpdateTimerText();
    // Whole seconds as the timer shows them: "mm:ss" below an hour, "h:mm:ss" from there on (hours
    // beyond a day keep counting).
    static std::string FormatRunTime(std::int64_t seconds);

    // The bar over the portal the hero stands in; both calls take the portal so the bar follows it.
    void ShowPortalBar(engine::SceneObject* portal);
    // Fill = percent of the wait, the bar over the arena point (portal x, 5.5, portal z).
    void UpdatePortalBar(engine::SceneObject* portal, float percent);
    // Room type 0 is the next-wave trigger (red); a map value picks the room's label (cyan).
    void SetPortalBarStyle(std::int32_t roomType);
    void HidePortalBar();
    bool IsPortalBarShown() const;
    std::int32_t GetPortalBarStyle() const { return _portalStyle; }
    float GetPortalBarFill() const;

    // The piggy-bank icon in place of the coin icon: the run's coins go to the piggy bank.
    void ShowPiggyIcon();
    bool IsPiggyIconShown() const;

    engine::Ref<engine::Image> _hpBar;
    engine::Ref<engine::Image> _manaBar;
    engine::Ref<engine::Image> _bossBar;
    engine::Ref<engine::Image> _portalBar;
    engine::Ref<engine::TextMesh> _textHP;
    engine::Ref<engine::TextMesh> _textMana;
    engine::Ref<engine::TextMesh> _levelText;
    engine::Ref<engine::TextMesh> _timerText;
    engine::Ref<engine::TextMesh> _portalBarText;
    engine::Ref<engine::TextMesh> _textBossHP;
    engine::Ref<engine::SceneObject> _bossBarObj;
    engine::Ref<engine::SceneObject> _manaBarObj;
    engine::Ref<engine::SceneObject> _goldBarObj;
    engine::Ref<engine::SceneObject> _portalBarObj;
    engine::Ref<engine::SceneObject> _iconCoin;
    engine::Ref<engine::SceneObject> _iconPiggy;
    engine::Vector3 _goldBarPos{0.0f};

  private:
    float _bossValue = 0.0f;
    float _bossMax = 0.0f;
    std::int32_t _portalStyle = 0;
};

}  // namespace Ruvan
