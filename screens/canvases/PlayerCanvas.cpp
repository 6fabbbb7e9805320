/*
 * Shows one small bar beside the hero, chosen each frame from the melee weapon's class. LateUpdate
 * picks between shield and swing recovery, passes icon and fill to ShowBar or calls HideBar, and
 * moves the canvas only while the bar is shown. Start hides the bar, so it appears only once a
 * frame asks for it.
 */
#include "screens/canvases/PlayerCanvas.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the canvas on the run's hero.
    engine::Ref<PlayerCanvas> Instance;
};
RManagerState<State> state("PlayerCanvas");

constexpr engine::Vector2 kShieldIconSize{48.0f, 52.0f};
constexpr engine::Vector2 kSwordIconSize{48.0f, 48.0f};

}  // namespace

PlayerCanvas* PlayerCanvas::Instance() {
    return state->Instance.Get();
}

void PlayerCanvas::Start() {
    state->Instance = this;
    FaceCamera();
    HideBar();
}

void PlayerCanvas::FaceCamera() {
    if (const engine::Camera* camera = engine::Camera::Main(); camera != nullptr) {
        engine::Transform& own = GetTransform();
        // The target is the canvas's own position plus the camera's forward, so the canvas turns
        // parallel to the view instead of towards the camera's position.
        own.LookAt(own.GetPosition() + camera->GetTransform().GetForward());
    }
}

bool PlayerCanvas::IsBarShown() const {
    return !IsNull(_bar) && _bar->ActiveSelf();
}

void PlayerCanvas::ShowBar(const char* icon, engine::Vector2 iconSize, float fill) {
    // Icon and size are written only when the bar goes from hidden to shown; while it stays up,
    // only the fill changes.
    if (!IsBarShown()) {
        if (engine::Image* image = _icon.Get(); image != nullptr) {
            image->SetSprite(icon);
            image->GetRectTransform().SetSizeDelta(iconSize);
        }
        if (engine::SceneObject* bar = _bar.Get(); bar != nullptr) bar->SetActive(true);
    }
    if (engine::Image* image = _fill.Get(); image != nullptr) image->SetFillAmount(fill);
}

void PlayerCanvas::HideBar() {
    if (engine::SceneObject* bar = _bar.Get(); bar != nullptr && bar->ActiveSelf()) bar->SetActive(false);
}

void PlayerCanvas::LateUpdate() {
    RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr || hero->unitState.isDead) {
        HideBar();
        return;
    }
    const RWeapon* weapon = hero->meleeWeapon.get();
    const RWeapon::ClassEnum kind = weapon != nullptr ? weapon->GetClass() : RWeapon::ClassEnum::UnknownClass;
    if (kind == RWeapon::ClassEnum::Shield) {
        if (RPlayer::isMeleeAttack() && weapon->durability <= kLowShield) {
            // Durability decides whether the bar shows, but the fill comes from GetExHP: 4 gives 4
            // / 10 = 0.4, and a negative value counts as 0.
            ShowBar("shield_icon", kShieldIconSize, std::max(0.0f, hero->GetExHP()) / kLowShield);
        } else {
            HideBar();
        }
    } else if (kind == RWeapon::ClassEnum::Blade || kind == RWeapon::ClassEnum::TwoHanded) {
        const float elapsed = engine::Time::GetTime() - hero->getMeleeAtkTimer();
        const float interval = hero->GetMeleeAttackRate();
        // Inside the recovery time the fill grows from 0 towards 1: 0.3 s of a 1.2 s interval
        // gives 0.25. Once the interval has passed the bar hides, so the fill stays below 1.
        if (elapsed < interval) {
            ShowBar("sword_icon", kSwordIconSize, elapsed / interval);
        } else {
            HideBar();
        }
    } else {
        HideBar();
    }
    if (!IsBarShown()) return;
    GetTransform().SetPosition(hero->GetTransform().GetPosition() + kOffset);
    // The canvas rides on the hero, who turns; it keeps facing the way the camera looks.
    FaceCamera();
}

STONETOWER_COMPONENT(PlayerCanvas, c) {
    c.Field("_bar", &PlayerCanvas::_bar)
        .Field("_fill", &PlayerCanvas::_fill)
        .Field("_icon", &PlayerCanvas::_icon);
}

}  // namespace Ruvan
