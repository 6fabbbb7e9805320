/*
 * Runs one aiming gesture from the first drag event to its cleanup. OnBeginDrag picks the item and
 * BeginAim locks the hero, slows time and builds an effect object; OnDrag then only switches that
 * object on or off by the cancel area, while Update computes the aim through StepAim. Release
 * takes the last aim point and the object's active flag to decide whether UseEffect runs, and
 * EndDrag clears up afterwards. CancelDrag is the way out for interruptions. Hero lock and time
 * scale are global and are restored by Release and CancelDrag, not by EndDrag, so calling EndDrag
 * alone would leave the game slowed.
 */
#include "items/slots/ActiveItemDrag.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMesh.h"
#include "framework/controls/ControlManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/RDropItem.h"
#include "items/model/RActiveItem.h"
#include "screens/hud/UIGamingPage.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector3;

struct State {
    // Run: the shared aim state of the three slots.
    float LastDragTimer = -1000.0f;
    // Last point computed by StepAim and the one Release hands to UseEffect. BeginAim presets it
    // to the hero's position, so a release before the first step still has a defined target.
    Vector3 TargetPosition{0.0f};
    // Steers the hero's marker in StepAim and decides whether the range circle appears. It does
    // not place the aim effect; StepAim does that by item id.
    ActiveItemDrag::DragType DragType = ActiveItemDrag::DragType::FreePosition;
    // Set before BeginAim makes its checks and cleared by EndDrag. While it names another slot,
    // OnBeginDrag ignores the new drag.
    engine::Ref<ActiveItemDrag> dragging;
};
RManagerState<State> state("ActiveItemDrag");

constexpr Vector3 kFlat{-90.0f, 0.0f, 0.0f};
constexpr Vector3 kIndicatorPlace{0.0f, 0.1f, 0.0f};
constexpr engine::Color kCyanArea{0.0f, 1.0f, 1.0f, 0.125f};
constexpr engine::Color kCyanGlow{0.0f, 1.0f, 1.0f, 0.75f};
constexpr engine::Color kRedArea{1.0f, 0.0f, 0.0f, 0.125f};
constexpr engine::Color kRedGlow{1.0f, 0.0f, 0.0f, 0.75f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A missing child gives an empty Ref instead of an error, and the helpers below skip empty Refs. A
// renamed child therefore just stops being coloured, without a message.
template <typename T>
engine::Ref<T> Child(engine::SceneObject& slot, const char* name) {
    engine::Transform* child = slot.GetTransform().Find(name);
    return child != nullptr ? engine::Ref<T>(child->GetObject().GetComponent<T>()) : engine::Ref<T>();
}

template <typename G>
void Tint(const engine::Ref<G>& graphic, const engine::Color& color) {
    if (G* g = graphic.Get(); g != nullptr) g->SetColor(color);
}

// White is only a placeholder for a missing graphic: Tint skips the same empty Ref later, so the
// value never reaches the screen.
template <typename G>
engine::Color ColorOf(const engine::Ref<G>& graphic) {
    return graphic.Get() != nullptr ? graphic->GetColor() : engine::kWhite;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Guards the hero pointer as well as the rules of play: BeginAim and StepAim use
// RPlayer::Instance() unchecked because their callers passed this test first.
bool HeroCanAim() {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && !hero->unitState.isDead && !RUnitManager::isGameOverPoped();
}

// Height is ignored, so (3, 5, 4) is 5 away from the origin, not about 7.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// StepAim uses this to colour the preview and Release to refuse the summon, so both judge by the
// same clearance.
bool SpotTaken(const Vector3& at) {
    std::vector<RUnit*> units;
    RUnitManager::GetUnitsInGroundRange(at, ActiveItemDrag::kSummonClearance, units);
    return !units.empty();
}

bool IsSummonOnGround(const RActiveItem& item) {
    return item.data.ItemCategory == static_cast<std::int32_t>(RActiveItem::CategoryEnum::SummonOnGround);
}

// The blast radius an item's indicator shows: its hit object's, or its sub item's.
float BlastRadius(std::int32_t itemType) {
    const RItemDataData* item = RDataSaver::RItemDataDic().TryGet(itemType);
    // Without an item row or a hit object row the circle falls back to radius 1, the same as the
    // plain indicators.
    if (item == nullptr) return 1.0f;
    const RHitObjectDataData* hit = RDataSaver::RHitObjectDataDic().TryGet(item->RHitObjectType);
    if (hit == nullptr) return 1.0f;
    // Only one level is followed: a sub item's own sub item is not looked at. If the sub item or
    // its hit object has no row, the outer radius is used.
    if (hit->subItem > 0) {
        const RItemDataData* sub = RDataSaver::RItemDataDic().TryGet(hit->subItem);
        const RHitObjectDataData* subHit =
            sub != nullptr ? RDataSaver::RHitObjectDataDic().TryGet(sub->RHitObjectType) : nullptr;
        if (subHit != nullptr) return subHit->radius;
    }
    return hit->radius;
}

// Every aim effect must hang under the given parent, because StepAim moves only the parent and
// EndDrag finds the effects to return by walking its children. The result can be null, so a caller
// that changes the particle has to check it.
engine::ParticleSystem* AimParticle(engine::SceneObject& parent, const char* name, Vector3 pos,
                                    Vector3 rot = Vector3(0.0f), Vector3 scale = Vector3(0.0f)) {
    return RRenderUtils::SpawnParticle(name, false, &parent.GetTransform(), true, pos, true, true, rot, true,
                                       scale, true);
}

void Indicator(engine::SceneObject& parent, float radius) {
    engine::ParticleSystem* p = AimParticle(parent, "TargetIndicator", kIndicatorPlace, kFlat);
    if (p == nullptr) return;
    p->shape.radius = radius;
    // The particles grow with the circle: radius 2 gives a start size of 0.5.
    p->main.startSize = radius * 0.25f;
    // StepAim writes red or green into this same field for ground summons, so each spawn has to
    // start again from white.
    p->main.startColor = engine::kWhite;
}

}  // namespace

// This accessor and the next two return references into the shared state, so writing through them
// changes the aim for all slots.
float& ActiveItemDrag::_LastDragTimer() {
    return state->LastDragTimer;
}
engine::Vector3& ActiveItemDrag::_TargetPosition() {
    return state->TargetPosition;
}
ActiveItemDrag::DragType& ActiveItemDrag::_DragType() {
    return state->DragType;
}
ActiveItemDrag* ActiveItemDrag::DraggingSlot() {
    return state->dragging.Get();
}

void ActiveItemDrag::Awake() {
    engine::SceneObject& slot = GetObject();
    CDText = Child<engine::TextMesh>(slot, "TextCoolDown");
    IconImg = Child<engine::Image>(slot, "ManaIcon");
    SlotImg = Child<engine::Image>(slot, "Image");
    MaskImg = Child<engine::Image>(slot, "Mask");
    EffectImg = Child<engine::Image>(slot, "Effect");
    GrayImg = Child<engine::Image>(slot, "Gray");
    // The frame is the image on the slot object itself, so it is not looked up as a child.
    FrameImg = engine::Ref<engine::Image>(slot.GetComponent<engine::Image>());
    // Must come before the colours are remembered below: the 0.8 alpha then becomes the slot's
    // normal look, the same value EndDrag puts back.
    Tint(SlotImg, engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    if (engine::Image* mask = MaskImg.Get(); mask != nullptr) mask->SetFillAmount(0.0f);
    // SetFade and HideIcon always start from these remembered colours, not from the current ones,
    // so repeated fading cannot add up and a hidden icon can be brought back.
    _cdTextColor = ColorOf(CDText);
    _iconImgColor = ColorOf(IconImg);
    _slotImgColor = ColorOf(SlotImg);
    _maskImgColor = ColorOf(MaskImg);
    _effectImgColor = ColorOf(EffectImg);
    _grayImgColor = ColorOf(GrayImg);
    _frameImgColor = ColorOf(FrameImg);
}

void ActiveItemDrag::OnDestroy() {
    // The slowed time and the hero lock are global and would outlast this slot if it went away in
    // the middle of a drag.
    if (_currentItem != nullptr) CancelDrag();
}

void ActiveItemDrag::SetFade(bool isFade) {
    if (!isFade) {
        Tint(CDText, _cdTextColor);
        Tint(IconImg, _iconImgColor);
        Tint(SlotImg, _slotImgColor);
        Tint(MaskImg, _maskImgColor);
        Tint(EffectImg, _effectImgColor);
        Tint(GrayImg, _grayImgColor);
        Tint(FrameImg, _frameImgColor);
        return;
    }
    // The alpha is replaced, not multiplied: an icon remembered at alpha 0.5 also fades to 0.2.
    // Red, green and blue stay as remembered.
    Tint(CDText, WithAlpha(_cdTextColor, 0.2f));
    Tint(IconImg, WithAlpha(_iconImgColor, 0.2f));
    Tint(SlotImg, WithAlpha(_slotImgColor, 0.3f));
    Tint(MaskImg, WithAlpha(_maskImgColor, 0.2f));
    Tint(EffectImg, WithAlpha(_effectImgColor, 0.0f));
    Tint(GrayImg, WithAlpha(_grayImgColor, 0.2f));
    Tint(FrameImg, WithAlpha(_frameImgColor, 0.1f));
}

// Leaves the remembered colours alone, so either form of SetFade makes the graphics show again.
void ActiveItemDrag::HideIcon() {
    Tint(CDText, WithAlpha(_cdTextColor, 0.0f));
    Tint(IconImg, WithAlpha(_iconImgColor, 0.0f));
    Tint(SlotImg, WithAlpha(_slotImgColor, 0.0f));
    Tint(MaskImg, WithAlpha(_maskImgColor, 0.0f));
    Tint(EffectImg, WithAlpha(_effectImgColor, 0.0f));
    Tint(GrayImg, WithAlpha(_grayImgColor, 0.0f));
    Tint(FrameImg, WithAlpha(_frameImgColor, 0.0f));
}

bool ActiveItemDrag::IsUsableInRoom(std::int32_t itemType) {
    // None of these needs an enemy: 10012 and the heart bottle heal, 10016 exchanges a drop and
    // the mana bottle refills mana.
    return itemType == 10012 || itemType == 10016 || itemType == RPlayer::kHeartBottle ||
           itemType == RPlayer::kManaBottle;
}

engine::Vector3 ActiveItemDrag::AimPoint(const Vector3& hero, const Vector3& dir, float magnitude) {
    // Half a push straight ahead from (2, 0, 3) gives (2, 0, 3) + (0, 0, 1) * 10 * 0.5 = (2, 0, 8)
    // before clamping. The reach of 10 holds only while dir has length 1 and magnitude stays at or
    // below 1.
    return MapBoundary::FixGroundPosition(hero + dir * DragRadius * magnitude);
}

// --- tap and drag -------------------------------------------------------------------------------------

void ActiveItemDrag::OnPointerClick(engine::PointerEventData& /*data*/) {
    // A click can follow the end of a drag on the same slot, and the drag events have just stamped
    // the timer. The start value of -1000 lets a tap through even at time 0, since 0 - (-1000) is
    // far above the limit.
    if (engine::Time::GetTime() - state->LastDragTimer < kTapAfterDrag) return;
    const UIData data{{"CD", 0}};
    RUIManager::OpenUI(RUIManager::UINameEnum::UIGuideActiveItem, &data);
}

void ActiveItemDrag::OnBeginDrag(engine::PointerEventData& data) {
    // Stamped before any check, so a drag that is refused below does not open the guide when the
    // finger lifts.
    state->LastDragTimer = engine::Time::GetTime();
    if (!HeroCanAim()) return;
    const auto& items = RPlayer::ActiveItemList();
    // The hero can carry fewer items than there are slots; an empty slot has no entry at its
    // index.
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(items.size())) return;
    if (DraggingSlot() != nullptr && DraggingSlot() != this) return;
    _currentItem = items[static_cast<std::size_t>(slotIndex)];
    if (_currentItem == nullptr) return;
    // From here the slot counts as dragging even if BeginAim refuses. OnEndDrag then reaches
    // Release, which finds no effect object, uses nothing and lets EndDrag clear the slot.
    state->dragging = engine::Ref<ActiveItemDrag>(this);
    // Update compares this with the current status each frame and cancels the drag once the game
    // has moved to another one.
    _statusAtBegin = RGameManager::GetCurrStatus();
    BeginAim(data.position);
}

// Needs a non-null _currentItem and a hero that passed HeroCanAim. Both refusals come before the
// first change to hero, time or HUD, so returning false leaves nothing to undo.
bool ActiveItemDrag::BeginAim(const engine::Vector2& finger) {
    const std::int32_t id = _currentItem->itemType;
    if (RUnitManager::isInSafeHouse() && !IsUsableInRoom(id)) {
        RUIManager::ShowTips(kUseInBattleTerm, false);
        return false;
    }
    RPlayer* hero = RPlayer::Instance();
    const std::int32_t cost = _currentItem->GetCD();
    // Exactly enough is enough: a cost of 3 with 3 mana goes on. This is a first check only, since
    // the effect may still change the cost on release.
    if (hero->GetMana() < cost) {
        ShowManaTip(cost);
        return false;
    }
    RPlayer::isImmobile() = true;
    RPlayer::isUsingItem() = true;
    // Takes away the speed the hero had when the drag began, so it stands still while aiming.
    hero->SetVelocity(Vector3(0.0f));
    // At 0.05, one real second of aiming lets 0.05 seconds of game time pass.
    RUnitManager::SetTimeScale(kAimTimeScale);

    // One empty parent for all aim effects of this drag, so they can be moved, hidden and taken
    // down together.
    engine::SceneObject* effect = engine::Runtime::Current().GetWorld().CreateObject("Drag Effect");
    _dragEffect = engine::Ref<engine::SceneObject>(effect);
    state->TargetPosition = hero->GetTransform().GetPosition();
    state->DragType = DragType::FreePosition;
    state->DragType = CreateAimEffects(id, *effect);
    // Starts hidden; the first OnDrag outside the cancel area shows it. The active flag doubles as
    // the answer to whether a release uses the item, so it must not be switched on for looks
    // alone.
    effect->SetActive(false);

    UIGamingPage* page = UIGamingPage::Instance();
    if (page != nullptr) {
        // Gives the cancel icon this slot's picture. It is only enabled while the finger is inside
        // the cancel area.
        if (engine::Image* show = page->ShowTexture.Get(); show != nullptr && SlotImg.Get() != nullptr)
            show->SetSprite(SlotImg->GetSprite());
    }
    Tint(SlotImg, engine::Color{1.0f, 1.0f, 1.0f, 0.3f});
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) controls->HideJoystick();
    if (page != nullptr) {
        // Puts the item joystick at the finger. StepAim reads direction and magnitude from it, and
        // EndDrag ends it by passing null.
        page->UseItem(this, finger);
        page->ShowCancelArea();
    }
    return true;
}

// The returned mode covers only the marker and the range circle. Where the effects stand is chosen
// by the switch in StepAim and what the item does by the one in UseEffect, so an id with special
// aiming has to agree in all three.
ActiveItemDrag::DragType ActiveItemDrag::CreateAimEffects(std::int32_t id, engine::SceneObject& parent) {
    const float middle = MapBoundary::MiddleZ;
    switch (id) {
        case 10000:
        case 10003:
        case 10004:
        case 10005:
        case 10009:
            Indicator(parent, BlastRadius(id));
            return DragType::FreePosition;
        case 10001:
            AimParticle(parent, "LineAimEffect", Vector3(0.0f));
            return DragType::Horizontal;
        case 10008:
            AimParticle(parent, "SimpleZoneBlue", kIndicatorPlace, kFlat);
            return DragType::Horizontal;
        case 10010:
            // StepAim keeps the parent at the world origin for this id, so the local offset is
            // also the world position, the same one UseEffect plays its effect at. The offsets of
            // 10030, 10034 and 10035 rely on this too.
            AimParticle(parent, "BloodCurseDragEffect", Vector3(0.0f, 2.0f, 10.0f));
            return DragType::NoPosition;
        case 10012:
        case 10039:
            AimParticle(parent, "HealLoop", kIndicatorPlace, kFlat, Vector3(1.5f));
            Indicator(parent, 1.0f);
            return DragType::FreePosition;
        case 10014:
            Indicator(parent, 1.0f);
            return DragType::FreePosition;
        case 10016:
            Indicator(parent, 1.0f);
            AimParticle(parent, "MagicHatEffect", Vector3(0.0f));
            return DragType::FreePosition;
        case 10021:
        case 10022:
        case 10023:
        case 10036:
        case 10037:
        case 10038:
            // Comes from RSpawnPool, not from the particle helper; EndDrag tells the two kinds
            // apart by looking for a ParticleSystem on the child.
            RSpawnPool::Spawn("AimingArrow", &parent.GetTransform());
            return DragType::FreeDirection;
        case 10024:
            AimParticle(parent, "SimpleZoneBlue", kIndicatorPlace, kFlat);
            return DragType::FreePosition;
        case 10030:
            AimParticle(parent, "PhiloStoneDragEffect", Vector3(0.0f, 0.5f, middle));
            return DragType::NoPosition;
        case 10031:
            RSpawnPool::Spawn("ForceFieldObject", &parent.GetTransform());
            return DragType::NoPosition;
        case 10032:
            AimParticle(parent, "DevilBloodEffect", Vector3(0.0f));
            return DragType::NoPosition;
        case 10033:
            AimParticle(parent, "OmnidirectionEffect", Vector3(0.0f));
            return DragType::NoPosition;
        case 10034:
            AimParticle(parent, "DiceOfFateEffect", Vector3(0.0f, 0.0f, middle));
            return DragType::NoPosition;
        case 10035:
            AimParticle(parent, "SandsOfTimeEffect", Vector3(0.0f, 1.0f, middle), Vector3(15.0f, 0.0f, 0.0f));
            return DragType::NoPosition;
        case 10040:
            AimParticle(parent, "LootEssencePurple", Vector3(0.0f, 1.0f, 0.0f), kFlat, Vector3(4.0f));
            Indicator(parent, 1.0f);
            return DragType::NoPosition;
        default:
            break;
    }
    // An id in the active range without a case above, such as 10025, gets the plain circle of
    // radius 1. Ids outside the range can be aimed freely but show no effect of their own.
    if (id < kFirstActiveItem || id > kLastActiveItem) return DragType::FreePosition;
    Indicator(parent, 1.0f);
    return DragType::FreePosition;
}

void ActiveItemDrag::OnDrag(engine::PointerEventData& data) {
    if (!HeroCanAim()) return;
    state->LastDragTimer = engine::Time::GetTime();
    engine::SceneObject* effect = _dragEffect.Get();
    // Empty when BeginAim refused the item; the rest of that gesture then does nothing.
    if (effect == nullptr) return;
    UIGamingPage* page = UIGamingPage::Instance();
    engine::Image* show = page != nullptr ? page->ShowTexture.Get() : nullptr;
    if (page != nullptr && page->IsInCancelArea(data.position)) {
        // Hiding the effect is what cancels: Update stops stepping the aim, and Release does not
        // call UseEffect while it is inactive. Moving the finger out again takes the cancellation
        // back.
        if (effect->ActiveSelf()) effect->SetActive(false);
        if (show != nullptr) {
            show->SetEnabled(true);
            show->GetTransform().SetPosition(Vector3(data.position.x, data.position.y, 0.0f));
        }
        return;
    }
    if (!effect->ActiveSelf()) effect->SetActive(true);
    if (show != nullptr) show->SetEnabled(false);
}

// Either Ref may be empty, as the circle exists only for free-position aiming and its glow only if
// the circle has a child with particles.
void ActiveItemDrag::ColourArea(bool red) {
    if (engine::ParticleSystem* area = _dragAreaEffect.Get(); area != nullptr)
        area->main.startColor = red ? kRedArea : kCyanArea;
    if (engine::ParticleSystem* glow = _dragAreaGlowEffect.Get(); glow != nullptr)
        glow->main.startColor = red ? kRedGlow : kCyanGlow;
}

void ActiveItemDrag::Update() {
    // If the hero dies in the middle of a drag, the aim stops here. Release makes the same test,
    // so lifting the finger then uses nothing.
    if (!HeroCanAim()) return;
    if (_currentItem != nullptr && RGameManager::GetCurrStatus() != _statusAtBegin) {
        CancelDrag();
        return;
    }
    UIGamingPage* page = UIGamingPage::Instance();
    if (_dragAreaEffect.Get() != nullptr) {
        const engine::Vector2 finger = engine::Input::MousePosition();
        // Runs before StepAim, which may overwrite the colour for a summon. Over the cancel area
        // the effect is hidden and StepAim is skipped, so the red set here stays.
        ColourArea(page != nullptr && page->IsInCancelArea(finger));
    }
    engine::SceneObject* effect = _dragEffect.Get();
    if (_currentItem == nullptr || effect == nullptr || !effect->ActiveSelf()) return;
    StepAim();
}

// Update calls this only with a living hero, an item and an active effect object. It records the
// raw aim point, then works out separately where the preview should stand.
void ActiveItemDrag::StepAim() {
    RPlayer* hero = RPlayer::Instance();
    UIGamingPage* page = UIGamingPage::Instance();
    const Vector3 heroPos = hero->GetTransform().GetPosition();
    // Without a page the direction and magnitude are zero, which puts the aim on the hero.
    const Vector3 dir = page != nullptr ? page->GetItemJoystickDir() : Vector3(0.0f);
    const float magnitude = page != nullptr ? page->GetItemJoystickMagnitude() : 0.0f;
    const Vector3 aim = AimPoint(heroPos, dir, magnitude);
    state->TargetPosition = aim;

    // The marker follows the aim fully in free mode and only in x in horizontal mode. In the other
    // two modes it keeps its place.
    if (engine::Transform* marker = hero->TargetPoint.Get(); marker != nullptr) {
        if (!marker->GetObject().ActiveSelf()) marker->GetObject().SetActive(true);
        if (state->DragType == DragType::FreePosition) {
            marker->SetPosition(Vector3(aim.x, 0.1f, aim.z));
        } else if (state->DragType == DragType::Horizontal) {
            marker->SetPosition(Vector3(aim.x, 0.1f, marker->GetPosition().z));
        }
    }

    engine::Transform& effect = _dragEffect->GetTransform();
    const std::int32_t id = _currentItem->itemType;
    // Snapping below moves the preview only. TargetPosition keeps the raw aim, and the effect
    // repeats its own search from there on release, so a change to a snapping rule has to be made
    // in both places.
    Vector3 place = aim;
    // Looks only at the unit nearest to the aim. If it stands more than DragRadius from the hero,
    // the preview stays at the aim.
    auto onUnit = [&](RUnitManager::ClanTypeEnum clan) {
        const RUnit* u = RUnitManager::GetNearestEnemy(clan, aim);
        if (u == nullptr) return;
        const Vector3 at = u->GetTransform().GetPosition();
        if (GroundDistance(at, heroPos) <= DragRadius) place = Vector3(at.x, aim.y, at.z);
    };
    switch (id) {
        case 10001:
            // The beam starts at z 0 and only its x is aimed, as in DeathBeam.
            place.z = 0.0f;
            break;
        case 10008:
            // The same line UseEffect moves the hero to; the two values must change together.
            place.z = MapBoundary::MinZ + 9.0f;
            break;
        case 10010:
        case 10030:
        case 10034:
        case 10035:
            place = Vector3(0.0f);
            break;
        case 10012:
        case 10039:
            // Searching on behalf of the Enemy clan finds units on the player's side, which 10012
            // heals.
            onUnit(RUnitManager::ClanTypeEnum::Enemy);
            break;
        case 10014:
            // Searching for the Player clan finds enemies, the targets of Transformation.
            onUnit(RUnitManager::ClanTypeEnum::Player);
            break;
        case 10016: {
            const RDropItem* p = DropItemManager::GetNearestDropItem(aim, true);
            const engine::SceneObject* g = DropItemManager::GetNearestUnitDrop(aim);
            const engine::Transform* pick = nullptr;
            if (p != nullptr && g != nullptr) {
                const float dp = glm::distance(p->GetTransform().GetPosition(), aim);
                const float dg = glm::distance(g->GetTransform().GetPosition(), aim);
                // On equal distance the pickup wins. MagicHat decides ties the same way, so the
                // object shown here is the one it changes.
                pick = dp <= dg ? &p->GetTransform() : &g->GetTransform();
            } else if (p != nullptr) {
                pick = &p->GetTransform();
            } else if (g != nullptr) {
                pick = &g->GetTransform();
            }
            if (pick != nullptr) place = Vector3(pick->GetPosition().x, aim.y, pick->GetPosition().z);
            break;
        }
        case 10021:
        case 10022:
        case 10023:
        case 10036:
        case 10037:
        case 10038:
            place = heroPos;
            // A centred joystick has no direction to face, so the arrow keeps its last one.
            if (glm::length(dir) > 0.0f) effect.SetForward(dir);
            break;
        case 10031:
        case 10032:
        case 10033:
        case 10040:
            place = heroPos;
            break;
        default:
            break;
    }
    effect.SetPosition(place);

    if (IsSummonOnGround(*_currentItem)) {
        engine::ParticleSystem* child = nullptr;
        // Stops at the first child with particles. If none has any, the last assignment leaves the
        // pointer null and the colouring is skipped.
        for (engine::Transform* c : effect.Children())
            if ((child = c->GetObject().GetComponent<engine::ParticleSystem>()) != nullptr) break;
        if (child != nullptr) {
            const bool taken = SpotTaken(place);
            const engine::Color wanted = taken ? kRed : kGreen;
            ColourArea(taken);
            // Restarting is tied to a change of colour; doing it every frame would hold the effect
            // at its first instant.
            if (child->main.startColor != wanted) {
                child->main.startColor = wanted;
                child->Simulate(0.0f, true, true);
                child->Play();
            }
        }
    }

    // Spawned once, on the first step. It is no child of the drag effect, because it has to stay
    // around the hero while that object follows the aim; the hero is locked, so it never needs
    // moving.
    if (_dragAreaEffect.Get() == nullptr && state->DragType == DragType::FreePosition) {
        engine::ParticleSystem* area = RRenderUtils::SpawnParticle(
            "AreaCircle", false, nullptr, true, Vector3(heroPos.x, 0.1f, heroPos.z), true, true, kFlat, true);
        if (area != nullptr) {
            _dragAreaEffect = engine::Ref<engine::ParticleSystem>(area);
            const auto& children = area->GetTransform().Children();
            if (!children.empty())
                _dragAreaGlowEffect = engine::Ref<engine::ParticleSystem>(
                    children.front()->GetObject().GetComponent<engine::ParticleSystem>());
            ColourArea(false);
        }
    }
}

void ActiveItemDrag::OnEndDrag(engine::PointerEventData& /*data*/) {
    state->LastDragTimer = engine::Time::GetTime();
    // Null when the drag was cancelled earlier or never got an item. Returning here keeps a late
    // release from using anything or resetting the time scale.
    if (_currentItem == nullptr) return;
    Release();
}

void ActiveItemDrag::ShowManaTip(std::int32_t cost) const {
    const RPlayer* hero = RPlayer::Instance();
    // With 2 mana and a cost of 5 the translated text ends in "(2/5)".
    const std::string text = engine::Localization::GetTranslation(kInsufficientManaTerm) + "(" +
                             std::to_string(hero != nullptr ? hero->GetMana() : 0) + "/" +
                             std::to_string(cost) + ")";
    RUIManager::OpenATips(RUIManager::UINameEnum::UIWarningTip, text, engine::Vector2(0.0f, 480.0f));
}

void ActiveItemDrag::ShowInvalid(const Vector3& at) const {
    RUIManager::ShowPopup(engine::Localization::GetTranslation(kInvalidOperationTerm), at, kPopupFontSize,
                          kPopupStyle);
}

void ActiveItemDrag::Release() {
    RPlayer::isImmobile() = false;
    RPlayer::isUsingItem() = false;
    // Restored before the effect runs, not after: 10035 starts its own slow motion inside
    // UseEffect, and a later reset to 1 would wipe it out.
    RUnitManager::SetTimeScale(1.0f);
    engine::SceneObject* effect = _dragEffect.Get();
    if (HeroCanAim() && effect != nullptr) {
        const Vector3 t = state->TargetPosition;
        RPlayer* hero = RPlayer::Instance();
        if (IsSummonOnGround(*_currentItem) && SpotTaken(t)) {
            ShowInvalid(t);
        } else if (effect->ActiveSelf()) {
            // Passed on by reference. MagicHat replaces it with a price based on rarity, and the
            // lines below pay or report the replaced value.
            std::int32_t cost = _currentItem->GetCD();
            UIGamingPage* page = UIGamingPage::Instance();
            const Vector3 d = page != nullptr ? page->GetItemJoystickDir() : Vector3(0.0f, 0.0f, 1.0f);
            // Keeps the item alive for the whole call, even if _currentItem is cleared while its
            // effect runs.
            const std::shared_ptr<RActiveItem> item = _currentItem;
            if (UseEffect(*item, t, d, cost)) {
                // Mana is read again after the effect, since the mana bottle raises it inside
                // UseEffect.
                hero->SetMana(hero->GetMana() - cost);
            } else if (hero->GetMana() < cost) {
                ShowManaTip(cost);
            } else {
                // 10034 has no aimed spot, so its message appears where its effect would have
                // stood.
                ShowInvalid(item->itemType == 10034 ? Vector3(0.0f, 0.0f, MapBoundary::MiddleZ) : t);
            }
        }
    }
    EndDrag();
}

void ActiveItemDrag::EndDrag() {
    UIGamingPage* page = UIGamingPage::Instance();
    if (page != nullptr)
        if (engine::Image* show = page->ShowTexture.Get(); show != nullptr) show->SetEnabled(false);
    Tint(SlotImg, engine::Color{1.0f, 1.0f, 1.0f, 0.8f});
    if (engine::SceneObject* effect = _dragEffect.Get(); effect != nullptr) {
        // Works on a copy, because returning a child to its pool can take it out of the parent's
        // list during the walk.
        std::vector<engine::Transform*> children(effect->GetTransform().Children().begin(),
                                                 effect->GetTransform().Children().end());
        for (engine::Transform* child : children) {
            if (auto* p = child->GetObject().GetComponent<engine::ParticleSystem>(); p != nullptr) {
                RRenderUtils::DespawnParticle(p);
            } else {
                RSpawnPool::Despawn(&child->GetObject());
            }
        }
        // Only after the children have gone back; destroying the parent first would take the
        // pooled effects with it.
        engine::Destroy(effect);
    }
    _dragEffect = {};
    if (engine::ParticleSystem* area = _dragAreaEffect.Get(); area != nullptr)
        RRenderUtils::DespawnParticle(area);
    _dragAreaEffect = {};
    _dragAreaGlowEffect = {};
    _currentItem = nullptr;
    // Clears the shared entry only if it is this slot's own, so ending one slot cannot free
    // another slot's drag.
    if (state->dragging.Get() == this) state->dragging = {};
    // Shown again only for joystick controls, though BeginAim hides it without asking.
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr && controls->IsJoystick)
        controls->ShowJoystick();
    if (page != nullptr) {
        page->HideCancelArea();
        page->UseItem(nullptr, engine::Vector2(0.0f));
    }
}

// Acts on whichever slot is aiming, not on the caller. With no drag under way it returns before
// touching the time scale, so slow motion from elsewhere is left alone. The OnEndDrag that may
// follow finds no item and does nothing more.
void ActiveItemDrag::CancelDrag() {
    ActiveItemDrag* slot = DraggingSlot();
    if (slot == nullptr) return;
    RPlayer::isImmobile() = false;
    RPlayer::isUsingItem() = false;
    RUnitManager::SetTimeScale(1.0f);
    slot->EndDrag();
}

void ActiveItemDrag::OnApplicationPause(bool paused) {
    // Each slot gets this call, but only the one aiming reacts.
    if (paused && DraggingSlot() == this) CancelDrag();
}

STONETOWER_COMPONENT(ActiveItemDrag, c) {
    c.Field("slotIndex", &ActiveItemDrag::slotIndex);
}

}  // namespace Ruvan
