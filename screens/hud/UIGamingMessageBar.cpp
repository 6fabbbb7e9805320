/*
 * Draws the toolbar of a running game: health, mana, gold, level, run time, boss health and the
 * portal's progress. OnInit looks up the children once, puts the parts in their starting state and
 * subscribes to the hero's data updates. From then on UpdateStatusBars pulls the hero's values
 * whenever that action fires, while the level, boss, timer and portal parts change when their own
 * methods are called. The small helpers accept missing children, so an incomplete template loses
 * the part concerned and the rest goes on.
 */
#include "screens/hud/UIGamingMessageBar.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/services/Preferences.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMesh.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "screens/hud/HudChildren.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the toolbar lives as long as the UI root.
    engine::Ref<UIGamingMessageBar> Instance;
};
RManagerState<State> state("UIGamingMessageBar");

constexpr engine::Color kNextWaveColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kRoomColor{0.0f, 1.0f, 1.0f, 1.0f};
// World height at which the portal's bar is placed, whatever the portal's own height.
constexpr float kPortalBarHeight = 5.5f;

// The shortest decimal text that reads back as the same float (10, 7.5).
std::string Shortest(float v) {
    // The shortest form of a float takes far fewer than 32 characters, so the conversion cannot
    // run out of room and its error code is not read.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// What a fill shows for a maximum of 0 or less: empty.
float Fraction(float v, float max) {
    // The quotient is not clamped: 120 of 100 gives 1.2.
    return max > 0.0f ? v / max : 0.0f;
}

// Gives the translation key for a portal's destination. Several maps may share a key, and a number
// that matches no case falls back to "TELEPORTING". SetPortalBarStyle handles 0 itself and does
// not ask here.
const char* RoomTerm(std::int32_t roomType) {
    using Map = RUnitManager::MapPrefabEnum;
    switch (static_cast<Map>(roomType)) {
        case Map::NorStoreMap:
            return "STORE";
        case Map::FireStoreMap:
            return "STORE_FIRE";
        case Map::IceStoreMap:
            return "STORE_ICE";
        case Map::ElectricStoreMap:
            return "STORE_ELECTRIC";
        case Map::PiggyStoreMap:
            return "STORE_PIGGY";
        case Map::KubiStoreMap:
            return "STORE_KUBI";
        case Map::PlatoStoreMap:
        case Map::PlatoCircleMap:
        case Map::RiversideMap:
            return "STORE_PLATO";
        case Map::MysticSpringMap:
            return "STORE_SPRING";
        default:
            return "TELEPORTING";
    }
}

// Switches only on a real change, so it can be called at every update. It compares the object's
// own flag, which stays as set even while a parent is hidden.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get(); o != nullptr && o->ActiveSelf() != active)
        o->SetActive(active);
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get(); i != nullptr) i->SetFillAmount(amount);
}

void SetText(const engine::Ref<engine::TextMesh>& text, std::string value) {
    if (engine::TextMesh* t = text.Get(); t != nullptr) t->SetText(std::move(value));
}

}  // namespace

UIGamingMessageBar* UIGamingMessageBar::Instance() {
    return state->Instance.Get();
}

void UIGamingMessageBar::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    state->Instance = this;
    _hpBar = HudChildren::Component<engine::Image>(*this, "blood_bar");
    _manaBar = HudChildren::Component<engine::Image>(*this, "mana_bar");
    _bossBar = HudChildren::Component<engine::Image>(*this, "boss_hp_bar");
    _portalBar = HudChildren::Component<engine::Image>(*this, "portal_bar");
    _textHP = HudChildren::Component<engine::TextMesh>(*this, "TextHP");
    _textMana = HudChildren::Component<engine::TextMesh>(*this, "TextMana");
    _levelText = HudChildren::Component<engine::TextMesh>(*this, "LevelText");
    _timerText = HudChildren::Component<engine::TextMesh>(*this, "TextTimer");
    _portalBarText = HudChildren::Component<engine::TextMesh>(*this, "portal_bar_label");
    _textBossHP = HudChildren::Component<engine::TextMesh>(*this, "TextBossHP");
    _bossBarObj = HudChildren::Object(*this, "BossHPBar");
    _manaBarObj = HudChildren::Object(*this, "PlayerManaBar");
    _goldBarObj = HudChildren::Object(*this, "PlayerGoldBar");
    _portalBarObj = HudChildren::Object(*this, "PortalBar");
    _iconCoin = HudChildren::Object(*this, "IconCoin");
    _iconPiggy = HudChildren::Object(*this, "IconPiggy");
    // Noted before the first update, because UpdateStatusBars moves the bar and needs its original
    // place to return to.
    if (engine::SceneObject* gold = _goldBarObj.Get(); gold != nullptr)
        _goldBarPos = gold->GetTransform().GetLocalPosition();
    // A screen is initialised once, so the toolbar listens once however often it shows.
    RPlayer::PlayerDataUpdateAction().Add(this, &UIGamingMessageBar::UpdateStatusBars);
    // Level 0 gives an empty label until a real level is shown.
    ShowLevel(0, 0);
    HideBossBar();
    HidePortalBar();
    SetActive(_iconCoin, true);
    SetActive(_iconPiggy, false);
    SetText(HudChildren::Component<engine::TextMesh>(*this, "TextVersion"),
            "v" + engine::Application::Version());
    // The first start writes the setting as 0, so the timer is hidden until the player's setting
    // says otherwise.
    if (!engine::Preferences::HasKey(kShowTimerKey)) engine::Preferences::SetInt(kShowTimerKey, 0);
    SetTimerActive(engine::Preferences::GetInt(kShowTimerKey, 0) > 0);
}

void UIGamingMessageBar::UpdateStatusBars() {
    RPlayer* hero = RPlayer::Instance();
    // Without a hero the bars keep what they showed last.
    if (hero == nullptr) return;
    const float maxHP = hero->GetMaxHP();
    // Health below zero shows as 0. With 7.5 of 10 the bar fills to 0.75 and the text reads "7.5 /
    // 10".
    const float hp = std::max(0.0f, hero->GetHP());
    SetFill(_hpBar, Fraction(hp, maxHP));
    SetText(_textHP, Shortest(hp) + " / " + Shortest(maxHP));

    const std::int32_t maxMana = hero->GetMaxMana();
    const std::int32_t mana = std::max<std::int32_t>(0, hero->GetMana());
    SetFill(_manaBar, Fraction(static_cast<float>(mana), static_cast<float>(maxMana)));
    // At 0 mana the text is left blank instead of showing "0 / " and the maximum.
    SetText(_textMana, mana != 0 ? std::to_string(mana) + " / " + std::to_string(maxMana) : std::string());

    // The mana bar is shown while the hero has an active item or any mana left.
    const bool showMana = !RPlayer::ActiveItemList().empty() || mana > 0;
    SetActive(_manaBarObj, showMana);
    if (engine::SceneObject* gold = _goldBarObj.Get(); gold != nullptr) {
        // Worked out from the stored place each time, so repeated updates do not add up. While the
        // mana bar is hidden, the gold bar moves to its position, kGoldBarLift lower; once it is
        // back, the gold bar returns to its own.
        engine::Vector3 place = _goldBarPos;
        if (!showMana && !IsNull(_manaBarObj)) {
            place = _manaBarObj->GetTransform().GetLocalPosition();
            place.y -= kGoldBarLift;
        }
        gold->GetTransform().SetLocalPosition(place);
    }
    // This is where ShowPiggyIcon is undone: the first update after the piggy bank has closed
    // brings the coin back. While the coin is already active nothing is touched.
    if (!RUnitManager::IsPiggyBankOpen() && !IsNull(_iconCoin) && !_iconCoin->ActiveSelf()) {
        SetActive(_iconCoin, true);
        SetActive(_iconPiggy, false);
    }
}

// For level 2, wave 3 the label is "2-3" in a first game, "2-3+" at ngp 1, "2-3 #3" at ngp 2 and
// "2-3 #4" at ngp 3. Level 1 at ngp 2 is the exception and hides its number: "?-3". Level 0 gives
// an empty string.
std::string UIGamingMessageBar::GetLevelString(std::int32_t ngp, std::int32_t level, std::int32_t wave) {
    if (level == 0) return {};
    const std::string levelWave = std::to_string(level) + "-" + std::to_string(wave);
    if (ngp <= 0) return levelWave;
    if (ngp == 1) return levelWave + "+";
    if (ngp == 2) return level == 1 ? "?-" + std::to_string(wave) : levelWave + " #3";
    return levelWave + " #" + std::to_string(ngp + 1);
}

void UIGamingMessageBar::ShowLevel(std::int32_t level, std::int32_t wave) {
    // The new-game-plus count is read at this moment; a later change shows at the next call.
    SetText(_levelText, GetLevelString(RUnitManager::NewGamePlusCount(), level, wave));
}

void UIGamingMessageBar::ShowBossBar() {
    SetActive(_bossBarObj, true);
    // The name is compared first so that showing the bar again does not restart boss music that is
    // already playing.
    if (engine::AudioManager::GetMusicName() != kBossMusic) engine::AudioManager::PlayMusic(kBossMusic, 1.0f);
}

void UIGamingMessageBar::HideBossBar() {
    SetActive(_bossBarObj, false);
    // The scene's own music comes back here once the maps play theirs.
}

bool UIGamingMessageBar::IsBossBarActive() const {
    // Asks about real visibility, so it is false while the toolbar itself is hidden.
    // IsPortalBarShown differs: it looks at the bar's own flag alone.
    return !IsNull(_bossBarObj) && _bossBarObj->ActiveInHierarchy();
}

void UIGamingMessageBar::SetBossBarPercentage(float v, float max) {
    _bossValue = v;
    _bossMax = max;
    SetFill(_bossBar, Fraction(v, max));
    // The numbers are rounded up, so a boss with 0.3 health left shows 1 and not 0. The fill keeps
    // the exact values: 12.3 of 50 reads "13 / 50" and fills 0.246.
    SetText(_textBossHP, std::to_string(static_cast<std::int64_t>(std::ceil(v))) + " / " +
                             std::to_string(static_cast<std::int64_t>(std::ceil(max))));
}

void UIGamingMessageBar::SetTimerActive(bool v) {
    if (IsNull(_timerText)) return;
    engine::SceneObject& timer = _timerText->GetObject();
    if (timer.ActiveSelf() != v) timer.SetActive(v);
}

void UIGamingMessageBar::UpdateTimerText() {
    // A hidden timer is not worked out at all.
    if (IsNull(_timerText) || !_timerText->GetObject().ActiveSelf()) return;
    // A run that counts as new shows a standing zero and does not read the clock.
    if (RUnitManager::IsNewRun()) {
        _timerText->SetText("00:00");
        return;
    }
    // runTimer is a point on the same clock, and the difference is the time played. The
    // subtraction is done in double, so seconds stay exact in a long session. A negative
    // difference shows as 0, and a started second counts in full: 61.2 s reads "01:02".
    const double elapsed = engine::Time::GetTimeAsDouble() - static_cast<double>(RUnitManager::runTimer());
    _timerText->SetText(FormatRunTime(static_cast<std::int64_t>(std::ceil(std::max(0.0, elapsed)))));
}

std::string UIGamingMessageBar::FormatRunTime(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    const std::int64_t hours = seconds / 3600;
    // The minutes wrap at 60 because the hours are printed separately: 3725 s gives 1, 2 and 5, so
    // "1:02:05", while 65 s gives "01:05" without an hour part.
    const int minutes = static_cast<int>((seconds / 60) % 60);
    const int secs = static_cast<int>(seconds % 60);
    char buffer[48];
    if (hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02d:%02d", static_cast<long long>(hours), minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    }
    return buffer;
}

// Shows the bar empty; its position comes with the next UpdatePortalBar.
void UIGamingMessageBar::ShowPortalBar(engine::SceneObject* /*portal*/) {
    SetActive(_portalBarObj, true);
    SetFill(_portalBar, 0.0f);
}

void UIGamingMessageBar::UpdatePortalBar(engine::SceneObject* portal, float percent) {
    // Set before the checks below, so progress shows even when no position can be worked out. The
    // value goes in as a fraction, where half is 0.5 and not 50.
    SetFill(_portalBar, percent);
    engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* own = engine::RectTransform::Of(GetObject());
    if (portal == nullptr || camera == nullptr || own == nullptr || IsNull(_portalBarObj)) return;
    const engine::Vector3 at = portal->GetTransform().GetPosition();
    // The portal's ground position is raised to the fixed height, projected to the screen and then
    // converted to this toolbar's own coordinates. If that conversion fails, the bar stays where
    // it was.
    const engine::Vector3 screen = camera->WorldToScreenPoint({at.x, kPortalBarHeight, at.z});
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, {screen.x, screen.y}, local))
        _portalBarObj->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
}

// Room type 0 stands for the next wave and gets a red bar with its own label. Any other type gets
// a cyan bar and the key from RoomTerm, so FireStoreMap shows the translation of "STORE_FIRE"
// followed by three dots.
void UIGamingMessageBar::SetPortalBarStyle(std::int32_t roomType) {
    _portalStyle = roomType;
    const bool nextWave = roomType == 0;
    if (engine::Image* fill = _portalBar.Get(); fill != nullptr)
        fill->SetColor(nextWave ? kNextWaveColor : kRoomColor);
    SetText(_portalBarText,
            engine::Localization::GetTranslation(nextWave ? "NEXT_WAVE_LABEL" : RoomTerm(roomType)) + "...");
}

void UIGamingMessageBar::HidePortalBar() {
    SetActive(_portalBarObj, false);
}

bool UIGamingMessageBar::IsPortalBarShown() const {
    return !IsNull(_portalBarObj) && _portalBarObj->ActiveSelf();
}

float UIGamingMessageBar::GetPortalBarFill() const {
    const engine::Image* fill = _portalBar.Get();
    // A missing bar reads as empty.
    return fill != nullptr ? fill->GetFillAmount() : 0.0f;
}

void UIGamingMessageBar::ShowPiggyIcon() {
    // The two icons are switched together so that one of them shows. The way back is in
    // UpdateStatusBars.
    SetActive(_iconCoin, false);
    SetActive(_iconPiggy, true);
}

bool UIGamingMessageBar::IsPiggyIconShown() const {
    return !IsNull(_iconPiggy) && _iconPiggy->ActiveSelf();
}

std::vector<std::string> UIGamingMessageBar::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    // The same names OnInit looks up, so a child added there has to be added here as well.
    children.insert(children.end(),
                    {"blood_bar", "mana_bar", "boss_hp_bar", "portal_bar", "TextHP", "TextMana", "LevelText",
                     "TextTimer", "portal_bar_label", "TextBossHP", "BossHPBar", "PlayerManaBar",
                     "PlayerGoldBar", "PortalBar", "IconCoin", "IconPiggy", "TextVersion"});
    return children;
}

STONETOWER_COMPONENT(UIGamingMessageBar, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
