/*
 * Gives wounded units a health bar and units above or below the view an arrow at the screen's
 * edge, reusing both through pools. Each LateUpdate flags the bars and arrows in use for removal,
 * lets the unit lists clear the flag on those still needed, then sweeps the rest into the pools.
 * Maps keyed by unit ID keep a unit on the same bar or arrow from frame to frame. Start must have
 * loaded the templates before a new one can be made.
 */
#include "screens/canvases/UnitCanvas.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/RAssetManager.h"
#include "framework/singletons/RManagerState.h"
#include "screens/canvases/UnitHPBar.h"
#include "screens/canvases/UnitIndicator.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the canvas lives for the rest of the process once made, with its bars and
    // arrows (in the maps or the pools) and the two templates.
    engine::Ref<UnitCanvas> Instance;
    // The canvas's own rectangle, which ScreenToLocal needs to turn screen points into local
    // positions.
    engine::Ref<engine::RectTransform> rectTransform;
    // Keyed by the unit's ID. A bar or arrow in use stands in its map and a spare one in its pool;
    // Sweep moves it from one to the other.
    std::unordered_map<std::int32_t, engine::Ref<UnitHPBar>> _HpBars;
    std::unordered_map<std::int32_t, engine::Ref<UnitIndicator>> _Indicators;
    std::vector<engine::Ref<UnitHPBar>> _HpBarPool;
    std::vector<engine::Ref<UnitIndicator>> _IndicatorPool;
    std::shared_ptr<engine::SceneObject> _BarPrefab;
    std::shared_ptr<engine::SceneObject> _IndicatorPrefab;
    // Scratch of the sweep, kept so a frame allocates nothing once it has grown.
    std::vector<std::int32_t> spareKeys;
};
RManagerState<State> state("UnitCanvas");

constexpr std::size_t kPoolRoom = 32;
constexpr engine::Color kFriendColor{0.0f, 1.0f, 0.0f, 0.75f};
constexpr engine::Color kEnemyColor{1.0f, 0.0f, 0.0f, 0.75f};

engine::Color ClanColor(const RUnit& u) {
    return u.clanType == RUnitManager::ClanTypeEnum::Player ? kFriendColor : kEnemyColor;
}

// LateUpdate asks this first, so the unit lists are not read while no manager component is in the
// world.
bool UnitManagerExists() {
    const engine::SceneObject* utils = engine::Runtime::Current().GetWorld().Find("RuvanUtilsGO");
    return utils != nullptr && utils->GetComponent<RUnitManager>() != nullptr;
}

void Place(engine::Component& c, const engine::Vector3& local) {
    c.GetObject().GetTransform().SetLocalPosition(local);
}

// Every entry whose flag is still set goes back to its pool; keys are collected before removal.
template <typename T, typename StoreFn>
void Sweep(std::unordered_map<std::int32_t, engine::Ref<T>>& map, StoreFn store) {
    // Both sweeps share this list, so it is cleared first, and a store function must not start
    // another sweep. Collecting keys before erasing matters because erasing an entry inside the
    // range loop would invalidate its iterator.
    std::vector<std::int32_t>& keys = state->spareKeys;
    keys.clear();
    for (auto& [id, ref] : map)
        if (ref.Get() == nullptr || ref->despawnFlag) keys.push_back(id);
    for (const std::int32_t id : keys) {
        const auto it = map.find(id);
        // An entry whose object is gone is only erased; there is nothing to put back in the pool.
        if (T* t = it->second.Get(); t != nullptr) store(*t);
        map.erase(it);
    }
}

}  // namespace

UnitCanvas* UnitCanvas::Instance() {
    return state->Instance.Get();
}

const std::unordered_map<std::int32_t, engine::Ref<UnitHPBar>>& UnitCanvas::HpBars() {
    return state->_HpBars;
}

const std::unordered_map<std::int32_t, engine::Ref<UnitIndicator>>& UnitCanvas::Indicators() {
    return state->_Indicators;
}

std::size_t UnitCanvas::SpareHpBars() {
    return state->_HpBarPool.size();
}

std::size_t UnitCanvas::SpareIndicators() {
    return state->_IndicatorPool.size();
}

void UnitCanvas::Start() {
    state->Instance = this;
    state->rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(GetObject()));
    // Templates are loaded only when not yet held, so a later canvas starting in the same process
    // reuses them.
    if (state->_BarPrefab == nullptr) state->_BarPrefab = RAssetManager::LoadPrefab(kBarTemplate);
    if (state->_IndicatorPrefab == nullptr)
        state->_IndicatorPrefab = RAssetManager::LoadPrefab(kIndicatorTemplate);
    state->_HpBarPool.reserve(kPoolRoom);
    state->_IndicatorPool.reserve(kPoolRoom);
}

void UnitCanvas::LateUpdate() {
    // Leaving before the flags are set keeps the bars and arrows as they are while there is no
    // manager.
    if (!UnitManagerExists()) return;
    for (auto& [id, bar] : state->_HpBars)
        if (UnitHPBar* b = bar.Get(); b != nullptr) b->despawnFlag = true;
    for (auto& [id, arrow] : state->_Indicators)
        if (UnitIndicator* a = arrow.Get(); a != nullptr) a->despawnFlag = true;
    // In the safe house no unit clears a flag, so the sweep below sends each bar and arrow back to
    // its pool.
    if (!RUnitManager::isInSafeHouse()) {
        UpdateForUnitList(RUnitManager::EnemyList());
        UpdateForUnitList(RUnitManager::FriendList());
    }
    Sweep(state->_HpBars, [this](UnitHPBar& bar) { StoreHPBar(bar); });
    Sweep(state->_Indicators, [this](UnitIndicator& arrow) { StoreIndicator(arrow); });
}

void UnitCanvas::UpdateForUnitList(const std::vector<engine::Ref<RUnit>>& units) {
    for (const engine::Ref<RUnit>& ref : units) {
        RUnit* u = ref.Get();
        if (u == nullptr) continue;
        UpdateHpBarForUnit(*u);
        UpdateIndicatorForUnit(*u);
    }
}

// Returns false and leaves `local` untouched when there is no rectangle or the point can't be
// converted; callers then skip the move.
bool UnitCanvas::ScreenToLocal(engine::Vector2 screen, engine::Vector3& local) const {
    const engine::RectTransform* rect = state->rectTransform.Get();
    if (rect == nullptr) return false;
    engine::Vector2 point;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, point)) return false;
    local = engine::Vector3(point.x, point.y, 0.0f);
    return true;
}

void UnitCanvas::UpdateHpBarForUnit(RUnit& u) {
    // Leaving here keeps the despawn flag set, so a unit that dies or heals to full loses its bar
    // in this frame's sweep. At 100 of 100 there is no bar, at 99 there is.
    if (RUnitManager::IsBoss(u.unitFlag) || u.unitState.isDead || !(u.GetHP() < u.GetMaxHP())) return;
    UnitHPBar* bar = nullptr;
    if (const auto it = state->_HpBars.find(u.ID); it != state->_HpBars.end()) bar = it->second.Get();
    if (bar == nullptr) {
        bar = FetchHPBar();
        if (bar == nullptr) return;
        // The colour is set on every fetch because a pooled bar may last have served a unit of the
        // other side.
        if (engine::Image* fill = bar->imageBar.Get(); fill != nullptr) fill->SetColor(ClanColor(u));
        state->_HpBars[u.ID] = engine::Ref<UnitHPBar>(bar);
    }
    // Cleared before the camera is checked, so a frame without a camera keeps the bar where it
    // was. Health of 30 out of 120 sets it to 0.25.
    bar->despawnFlag = false;
    bar->SetPercentage(u.GetHP() / u.GetMaxHP());

    engine::Vector3 at = u.GetObject().GetTransform().GetPosition();
    at.y += kBarLift;
    if (!u.meshList.empty()) {
        // The first mesh's height lifts the bar above the unit, with kMinUnitHeight as the least.
        // A unit without meshes gets only kBarLift.
        const engine::Renderer* first = u.meshList.front().Get();
        at.y += std::max(first != nullptr ? first->GetBounds().size.y : 0.0f, kMinUnitHeight);
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    engine::Vector3 local;
    if (ScreenToLocal({screen.x, screen.y}, local)) Place(*bar, local);
}

void UnitCanvas::UpdateIndicatorForUnit(RUnit& u) {
    if (u.unitState.isDead || u.meshList.empty() || u.RUnitType == RUnitManager::kStoneTowerType) return;
    engine::Camera* camera = engine::Camera::Main();
    // Unlike the bar, an arrow is dropped when there is no camera, since its flag has not been
    // cleared yet.
    if (camera == nullptr) return;
    const engine::Vector3 position = u.GetObject().GetTransform().GetPosition();
    const float viewportY = camera->WorldToViewportPoint(position).y;
    // Only the vertical position counts, from 0 at the bottom to 1 at the top. A unit at 0.5 gets
    // no arrow however far to the side it is; one at 1.2 does, and so does one at exactly 0 or 1.
    if (viewportY > 0.0f && viewportY < 1.0f) return;
    UnitIndicator* arrow = nullptr;
    if (const auto it = state->_Indicators.find(u.ID); it != state->_Indicators.end())
        arrow = it->second.Get();
    if (arrow == nullptr) {
        arrow = FetchIndicator();
        if (arrow == nullptr) return;
        if (engine::Image* image = arrow->image.Get(); image != nullptr) image->SetColor(ClanColor(u));
        state->_Indicators[u.ID] = engine::Ref<UnitIndicator>(arrow);
    }
    arrow->despawnFlag = false;
    engine::Vector3 screen = camera->WorldToScreenPoint(position);
    // Pins the arrow to the edge the unit left by: on a screen 1920 high, -40 becomes 0 and 2000
    // becomes 1920.
    screen.y = std::clamp(screen.y, 0.0f, engine::Screen::Size().y);
    engine::Vector3 local;
    if (ScreenToLocal({screen.x, screen.y}, local)) Place(*arrow, local);
    // The clamp yields exactly 0 for a unit below the view, so the equality test is reliable. The
    // arrow is mirrored there, and the scale is written each time because a reused arrow may still
    // be flipped.
    arrow->GetObject().GetTransform().SetLocalScale(screen.y == 0.0f ? engine::Vector3(1.0f, -1.0f, 1.0f)
                                                                     : engine::Vector3(1.0f));
}

UnitHPBar* UnitCanvas::FetchHPBar() {
    UnitHPBar* bar = nullptr;
    // Pool entries whose object no longer exists are discarded until a live bar turns up or the
    // pool is empty; only then is a new one made.
    while (bar == nullptr && !state->_HpBarPool.empty()) {
        bar = state->_HpBarPool.back().Get();
        state->_HpBarPool.pop_back();
    }
    if (bar == nullptr && state->_BarPrefab != nullptr) {
        engine::SceneObject* copy = engine::Instantiate(*state->_BarPrefab, &GetObject().GetTransform());
        // The result is null without a template or when the copy has no UnitHPBar; the caller then
        // gives up and tries again next frame.
        bar = copy != nullptr ? copy->GetComponent<UnitHPBar>() : nullptr;
    }
    // A fetched bar starts at the store position and stays there if its first placement fails.
    if (bar != nullptr) Place(*bar, kStorePosition);
    return bar;
}

// Works as FetchHPBar does, with the arrow's own pool and template.
UnitIndicator* UnitCanvas::FetchIndicator() {
    UnitIndicator* arrow = nullptr;
    while (arrow == nullptr && !state->_IndicatorPool.empty()) {
        arrow = state->_IndicatorPool.back().Get();
        state->_IndicatorPool.pop_back();
    }
    if (arrow == nullptr && state->_IndicatorPrefab != nullptr) {
        engine::SceneObject* copy =
            engine::Instantiate(*state->_IndicatorPrefab, &GetObject().GetTransform());
        arrow = copy != nullptr ? copy->GetComponent<UnitIndicator>() : nullptr;
    }
    if (arrow != nullptr) Place(*arrow, kStorePosition);
    return arrow;
}

void UnitCanvas::StoreHPBar(UnitHPBar& bar) {
    // A spare bar is moved away, not deactivated, so fetching it again needs only a new position.
    // Sweep erases its map entry right after this call.
    Place(bar, kStorePosition);
    state->_HpBarPool.emplace_back(&bar);
}

void UnitCanvas::StoreIndicator(UnitIndicator& arrow) {
    Place(arrow, kStorePosition);
    state->_IndicatorPool.emplace_back(&arrow);
}

STONETOWER_COMPONENT(UnitCanvas, c) {
    // There are no fields to register; the cast marks the parameter as deliberately unused.
    static_cast<void>(c);
}

}  // namespace Ruvan
