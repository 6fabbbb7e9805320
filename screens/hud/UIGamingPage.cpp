/*
 * Runs the in-battle page: it finds the page's child objects by name once, then shows, hides and
 * animates them as the hero, the waves and the rooms change. OnInit has to run first, since it
 * fills the references, scales and colour that the other methods work from. Update then redraws
 * the mana masks, pins the warning arrow and steps the item joystick frame by frame, while the
 * remaining calls come from button clicks and game events. Animations live in sequence members
 * that are killed before they are started again. The stone warning and the guard-stone hint share
 * one arrow image and one arrow sequence, so starting either takes the arrow from the other.
 */
#include "screens/hud/UIGamingPage.h"

#include "engine/input/Input.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UITweens.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "items/model/RActiveItem.h"
#include "items/slots/ActiveItemDrag.h"
#include "items/stores/StoreManager.h"
#include "screens/hud/HudChildren.h"
#include "screens/store/UIStoreShopkeeper.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {
namespace {

struct State {
    // Process-long: the page lives as long as the UI root.
    engine::Ref<UIGamingPage> Instance;
};
RManagerState<State> state("UIGamingPage");

using Name = RUIManager::UINameEnum;

// Ties a named button to a page method. A missing object or one without a Button is skipped
// silently, and Clear drops earlier listeners, so binding the same button again still leaves one
// handler. The page passed in must really be a UIGamingPage, because the static_cast does not
// check it.
void Bind(RUIBase& page, const char* button, void (UIGamingPage::*handler)()) {
    engine::SceneObject* object = page.GetObject(button);
    engine::Button* b = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (b == nullptr) return;
    b->OnClick().Clear();
    b->OnClick().Add(static_cast<UIGamingPage*>(&page), handler);
}

void Enable(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get(); i != nullptr) i->SetEnabled(on);
}

// Leaves an object alone when it is already in the wanted state, so repeated calls cause no
// further SetActive.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get(); o != nullptr && o->ActiveSelf() != active)
        o->SetActive(active);
}

void ImageAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

// Empties the handle as well as killing the run, so the member no longer refers to the old
// animation and a later IsActive test starts from a clean state.
void KillSequence(engine::Sequence& sequence) {
    if (sequence.IsActive()) sequence.Kill();
    sequence = engine::Sequence();
}

// A missing hero counts as dead, so the pause and bag buttons also do nothing before a hero
// exists.
bool IsHeroDead() {
    const RPlayer* hero = RPlayer::Instance();
    return hero == nullptr || hero->unitState.isDead;
}

// Three flashes of an image (in 0.2 s, held 0.3 s, out 0.5 s), disabled at the end.
engine::Sequence ThreeFlashes(engine::Image& image) {
    // One flash takes 0.2 + 0.3 + 0.5 = 1 s, so the whole sequence lasts 3 s. The caller enables
    // the image and sets its alpha to 0 beforehand; the sequence only fades it and switches it off
    // at the end.
    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        sequence.Append(engine::UITweens::Fade(image, 1.0f, 0.2f));
        sequence.AppendInterval(0.3f);
        sequence.Append(engine::UITweens::Fade(image, 0.0f, 0.5f));
    }
    // The callback holds a Ref and tests it when it runs, since the image may be gone by then.
    engine::Ref<engine::Image> ref(&image);
    sequence.AppendCallback([ref] {
        if (engine::Image* i = ref.Get(); i != nullptr) i->SetEnabled(false);
    });
    return sequence;
}

// Gives the shopkeeper popup only while it is on screen. Null therefore means either that there is
// no popup or that it is closed, and the menu handlers treat both alike.
UIStoreShopkeeper* ShopkeeperOnScreen() {
    auto* pop = RUIManager::GetUI<UIStoreShopkeeper>(Name::UIStoreShopPop);
    return pop != nullptr && pop->isOnScreen ? pop : nullptr;
}

}  // namespace

UIGamingPage* UIGamingPage::Instance() {
    return state->Instance.Get();
}

void UIGamingPage::OnInit(RUIManager::UINameEnum name) {
    RUIBase::OnInit(name);
    state->Instance = this;
    Bind(*this, "bt_NextWave", &UIGamingPage::NewWaveButtonClick);
    Bind(*this, "bt_Pause", &UIGamingPage::OpenPauseUI);
    Bind(*this, "bt_Bag", &UIGamingPage::OpenBag);
    Bind(*this, "bt_NPC", &UIGamingPage::OnButtonNPCClick);
    Bind(*this, "bt_Reset", &UIGamingPage::OnButtonResetClick);
    Bind(*this, "bt_Chat", &UIGamingPage::OnButtonChatClick);
    Bind(*this, "bt_Specify", &UIGamingPage::OnButtonSpecifyClick);

    _itemGrid = HudChildren::Object(*this, "ItemGrid");
    _itemSlot.clear();
    // Slots are kept in the order of the grid's children, and children without an ActiveItemDrag
    // are passed over. Slot i then shows the hero's active item i, so reordering the grid changes
    // which item appears where.
    if (engine::SceneObject* grid = _itemGrid.Get(); grid != nullptr) {
        for (engine::Transform* child : grid->GetTransform().Children())
            if (auto* slot = child->GetObject().GetComponent<ActiveItemDrag>(); slot != nullptr)
                _itemSlot.emplace_back(slot);
    }
    if (engine::SceneObject* button = GetObject("bt_NextWave"); button != nullptr)
        _nextWaveBtn = engine::Ref<engine::CanvasGroup>(button->GetComponent<engine::CanvasGroup>());
    _nextWaveBtnEffect = HudChildren::Component<engine::Image>(*this, "NextWaveEffect");

    ShowTexture = HudChildren::Component<engine::Image>(*this, "ShowTexture");
    _stoneWarning = HudChildren::Component<engine::Image>(*this, "StoneWarning");
    _stoneWarningSign = HudChildren::Component<engine::Image>(*this, "StoneWarningSign");
    _guardStoneSign = HudChildren::Component<engine::Image>(*this, "GuardStoneSign");
    _guardStoneArrow = HudChildren::Component<engine::Image>(*this, "GuardStoneArrow");
    for (const auto* image :
         {&ShowTexture, &_stoneWarning, &_stoneWarningSign, &_guardStoneSign, &_guardStoneArrow})
        Enable(*image, false);
    // The scales and the arrow's colour are remembered here, before any animation touches them.
    // FlashStoneWarning later turns the arrow red at scale 0.8 and the hint grows its sign, so
    // ShowGuardStoneSign needs these values to put both back.
    if (engine::Image* sign = _guardStoneSign.Get(); sign != nullptr)
        _guardStoneSignScale = sign->GetObject().GetTransform().GetLocalScale();
    if (engine::Image* arrow = _guardStoneArrow.Get(); arrow != nullptr) {
        _guardStoneArrowScale = arrow->GetObject().GetTransform().GetLocalScale();
        _guardStoneArrowColor = arrow->GetColor();
    }
    for (engine::Sequence* sequence : {&_seqNextWaveButton, &_seqStoneWarning, &_seqStoneWarningSign,
                                       &_seqGuardStoneSign, &_seqGuardStoneArrow})
        *sequence = engine::Sequence();

    _cancelIcon = HudChildren::Object(*this, "CancelIcon");
    if (engine::SceneObject* icon = _cancelIcon.Get(); icon != nullptr)
        _cancelIconImage = engine::Ref<engine::Image>(icon->GetComponent<engine::Image>());
    _itemJoystick = HudChildren::Object(*this, "ItemJoystick");
    if (engine::SceneObject* joystick = _itemJoystick.Get(); joystick != nullptr) {
        // The joystick's first child is taken as its handle, so the child order in the layout
        // matters.
        const auto& children = joystick->GetTransform().Children();
        if (!children.empty())
            _joystickHandle = engine::Ref<engine::SceneObject>(&children.front()->GetObject());
    }
    SetActive(_cancelIcon, false);
    SetActive(_itemJoystick, false);
    _itemJoystickPosition = engine::Vector3(0.0f);

    _panelNPC = HudChildren::Object(*this, "PanelNpc");
    _buttonNpc = HudChildren::Object(*this, "bt_NPC");
    _buttonReset = HudChildren::Object(*this, "bt_Reset");
    _buttonChat = HudChildren::Object(*this, "bt_Chat");
    _buttonSpecify = HudChildren::Object(*this, "bt_Specify");
    _imgAvatar = HudChildren::Component<engine::Image>(*this, "ImageAvatar");
    if (engine::SceneObject* npc = _buttonNpc.Get(); npc != nullptr)
        if (engine::Transform* refresh = npc->GetTransform().Find("ImageRefresh"); refresh != nullptr)
            _refreshIcon = engine::Ref<engine::SceneObject>(&refresh->GetObject());
    // Comes after the button references are filled, because HideNPCMenu works through them and
    // would otherwise hide nothing.
    HideNPCMenu();
    _isItemGridFaded = false;
    // A screen is initialised once, so the page listens once however often it shows.
    RPlayer::PlayerDataUpdateAction().Add(this, &UIGamingPage::RefreshItemData);
}

void UIGamingPage::OnRefresh() {
    RUIBase::OnRefresh();
    RefreshItemSlots();
}

// The joystick is stepped only while its object is active, that is while an item is being aimed.
void UIGamingPage::Update() {
    UpdateItemMasks();
    PinWarningArrow();
    if (engine::SceneObject* joystick = _itemJoystick.Get(); joystick != nullptr && joystick->ActiveSelf())
        StepItemJoystick(engine::Input::MousePosition());
}

// An index outside the slots found in OnInit gives null, so callers can loop up to NumItemSlot
// even when the grid holds fewer.
ActiveItemDrag* UIGamingPage::GetItemSlot(int i) const {
    return i >= 0 && i < static_cast<int>(_itemSlot.size()) ? _itemSlot[static_cast<std::size_t>(i)].Get()
                                                            : nullptr;
}

// --- item slots -------------------------------------------------------------------------------------

void UIGamingPage::RefreshItemSlots() {
    // Visits all three positions rather than just the filled ones, because a slot whose item is
    // gone must be hidden. With two items, slots 0 and 1 are shown and slot 2 is switched off.
    const auto& items = RPlayer::ActiveItemList();
    for (int i = 0; i < NumItemSlot; ++i) {
        ActiveItemDrag* slot = GetItemSlot(i);
        if (slot == nullptr) continue;
        const bool shown =
            i < static_cast<int>(items.size()) && items[static_cast<std::size_t>(i)] != nullptr;
        slot->GetObject().SetActive(shown);
        if (!shown) continue;
        const RActiveItem& item = *items[static_cast<std::size_t>(i)];
        if (engine::Image* picture = slot->SlotImg.Get(); picture != nullptr)
            picture->SetSprite(item.data.Name);
        // Every shown item first gets its cost and the mana symbol, bottles included;
        // RefreshItemData then corrects the bottles.
        if (engine::TextMesh* cost = slot->CDText.Get(); cost != nullptr)
            cost->SetText(std::to_string(item.GetCD()));
        if (engine::Image* icon = slot->IconImg.Get(); icon != nullptr) icon->SetEnabled(true);
    }
    // Must follow the loop: it replaces the cost of the two bottles with what they hold and hides
    // their mana symbol. Run earlier, its work would be overwritten.
    RefreshItemData();
}

// Uses the same test for a filled slot as RefreshItemSlots, so the visitor receives a live slot
// and a non-null item. With five items only the first three are visited, and a null entry is
// skipped without shifting those after it.
void UIGamingPage::ForEachFilledSlot(
    const std::function<void(ActiveItemDrag&, const RActiveItem&)>& visit) const {
    const auto& items = RPlayer::ActiveItemList();
    const int shown = std::min<int>(NumItemSlot, static_cast<int>(items.size()));
    for (int i = 0; i < shown; ++i) {
        ActiveItemDrag* slot = GetItemSlot(i);
        const auto& item = items[static_cast<std::size_t>(i)];
        if (slot != nullptr && item != nullptr) visit(*slot, *item);
    }
}

// Runs on the hero's data updates as well as after a slot refresh. Items other than the two
// bottles return early and keep the cost that RefreshItemSlots wrote.
void UIGamingPage::RefreshItemData() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    ForEachFilledSlot([hero](ActiveItemDrag& slot, const RActiveItem& item) {
        std::int32_t held = 0;
        if (item.itemType == RPlayer::kHeartBottle) {
            held = hero->GetHeartInBottle();
        } else if (item.itemType == RPlayer::kManaBottle) {
            held = hero->GetManaInBottle();
        } else {
            return;
        }
        if (engine::TextMesh* text = slot.CDText.Get(); text != nullptr) text->SetText(std::to_string(held));
        if (engine::Image* icon = slot.IconImg.Get(); icon != nullptr) icon->SetEnabled(false);
    });
}

// The mask covers the share of the cost still missing. With 30 mana and a cost of 40, q is 0.75,
// so the mask fills 0.25 and the gray image is on; at 40 mana or more the fill is 0 and the gray
// image is off.
void UIGamingPage::UpdateItemMasks() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    ForEachFilledSlot([hero](ActiveItemDrag& slot, const RActiveItem& item) {
        const std::int32_t cost = item.GetCD();
        // Cost 0 is always affordable; tested apart so no division by 0 decides it.
        const float q = cost > 0 ? static_cast<float>(hero->GetMana()) / static_cast<float>(cost) : 1.0f;
        // The trailing underscore is there because short is a C++ keyword.
        const bool short_ = q < 1.0f;
        if (engine::Image* mask = slot.MaskImg.Get(); mask != nullptr)
            mask->SetFillAmount(short_ ? 1.0f - q : 0.0f);
        if (engine::Image* gray = slot.GrayImg.Get(); gray != nullptr) gray->SetEnabled(short_);
    });
}

void UIGamingPage::ChargeEffect() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    ForEachFilledSlot([hero](ActiveItemDrag& slot, const RActiveItem& item) {
        engine::Image* effect = slot.EffectImg.Get();
        // The return leaves only this visit, so the remaining slots are still checked. Mana equal
        // to the cost is enough to flash.
        if (effect == nullptr || hero->GetMana() < item.GetCD()) return;
        // The flash is not stored in a member, so none of the page's stop methods reach it; it
        // plays out its 1.1 s by itself.
        engine::Sequence flash = engine::Tweens::NewSequence();
        flash.Append(engine::UITweens::Fade(*effect, 1.0f, 0.1f));
        flash.Append(engine::UITweens::Fade(*effect, 0.0f, 1.0f).SetEase(engine::Ease::OutSine));
    });
}

void UIGamingPage::FadeItemGrid(bool isFade) {
    // Slots are told only when the state changes, so this can be called repeatedly without
    // restarting their fades.
    if (_isItemGridFaded == isFade) return;
    _isItemGridFaded = isFade;
    for (const engine::Ref<ActiveItemDrag>& slot : _itemSlot)
        if (ActiveItemDrag* s = slot.Get(); s != nullptr) s->SetFade(isFade);
}

// --- next wave, pause and bag -----------------------------------------------------------------------

void UIGamingPage::ShowNewWaveButton() {
    if (engine::CanvasGroup* button = _nextWaveBtn.Get(); button != nullptr)
        button->GetObject().SetActive(true);
    engine::Image* glow = _nextWaveBtnEffect.Get();
    // A glow already running is left alone, so calling this again while the button is shown does
    // not restart the pulse.
    if (glow == nullptr || _seqNextWaveButton.IsActive()) return;
    _seqNextWaveButton = engine::Tweens::NewSequence();
    _seqNextWaveButton.Append(engine::UITweens::Fade(*glow, 1.0f, 0.1f));
    _seqNextWaveButton.Append(engine::UITweens::Fade(*glow, 0.0f, 1.0f).SetEase(engine::Ease::OutSine));
    _seqNextWaveButton.AppendInterval(0.5f);
    // One pulse lasts 0.1 + 1.0 + 0.5 = 1.6 s and repeats until HideNewWaveButton kills it.
    _seqNextWaveButton.SetLoops(-1);
}

void UIGamingPage::HideNewWaveButton() {
    if (engine::CanvasGroup* button = _nextWaveBtn.Get(); button != nullptr)
        button->GetObject().SetActive(false);
    // Without this the endless glow would go on behind the hidden button, and the next
    // ShowNewWaveButton would find it active and not start a new one.
    KillSequence(_seqNextWaveButton);
}

bool UIGamingPage::IsNewWaveButtonShown() const {
    return !IsNull(_nextWaveBtn) && _nextWaveBtn->GetObject().ActiveSelf();
}

// Mana is charged before the wave starts. Without a hero the charge is 0 and the wave starts all
// the same.
void UIGamingPage::NewWaveButtonClick() {
    RPlayer* hero = RPlayer::Instance();
    RUnitManager::ChargeMana(hero != nullptr ? hero->manaCharge : 0, false);
    RUnitManager::StartNextWave();
    if (hero != nullptr) hero->skipOneMeleeAttack = true;
}

void UIGamingPage::OpenPauseUI() {
    if (IsHeroDead()) return;
    // A drag under way ends unpaid before the game pauses.
    ActiveItemDrag::CancelDrag();
    RUIManager::OpenUI(Name::UIPausePop);
}

void UIGamingPage::OpenBag() {
    if (IsHeroDead()) return;
    RUnitManager::PauseTime();
    RUIManager::OpenUI(Name::UIBagPop);
}

// --- stone warning and guard-stone hint -----------------------------------------------------------------

void UIGamingPage::FlashStoneWarning() {
    // The old run has to be killed first, because its last callback disables the images. After a
    // second hit at 2 s, the first run would otherwise switch them off at 3 s, only 1 s into the
    // new flashes.
    StopStoneWarning();
    if (engine::Image* warning = _stoneWarning.Get(); warning != nullptr) {
        warning->SetEnabled(true);
        _seqStoneWarning = ThreeFlashes(*warning);
    }
    if (engine::Image* sign = _stoneWarningSign.Get(); sign != nullptr) {
        sign->SetEnabled(true);
        _seqStoneWarningSign = ThreeFlashes(*sign);
    }
    if (engine::Image* arrow = _guardStoneArrow.Get(); arrow != nullptr) {
        arrow->SetEnabled(true);
        // The arrow may still carry the hint's look, so scale, colour and position are all set for
        // the warning: small, red and starting transparent here, with PinWarningArrow placing it.
        arrow->GetObject().GetTransform().SetLocalScale(engine::Vector3(0.8f));
        arrow->SetColor({1.0f, 0.0f, 0.0f, 0.0f});
        _seqGuardStoneArrow = ThreeFlashes(*arrow);
    }
}

// Alpha goes back to 0 as well as the images being disabled, so the next flash fades in from
// nothing even if this one was cut off halfway. The arrow needs no such reset, since both of its
// users set its colour before starting.
void UIGamingPage::StopStoneWarning() {
    KillSequence(_seqStoneWarning);
    KillSequence(_seqStoneWarningSign);
    KillSequence(_seqGuardStoneArrow);
    for (const auto* image : {&_stoneWarning, &_stoneWarningSign}) {
        if (engine::Image* i = image->Get(); i != nullptr) {
            ImageAlpha(*i, 0.0f);
            i->SetEnabled(false);
        }
    }
    Enable(_guardStoneArrow, false);
}

// Goes from arena to screen to page-local space. It returns false and leaves the output untouched
// when there is no main camera or the page has no RectTransform, so callers must test the result
// or set a default.
bool UIGamingPage::ArenaToLocal(const engine::Vector3& arena, engine::Vector2& local) const {
    engine::Camera* camera = engine::Camera::Main();
    const engine::RectTransform* own =
        engine::RectTransform::Of(const_cast<UIGamingPage*>(this)->GetObject());
    if (camera == nullptr || own == nullptr) return false;
    engine::Vector3 screen = camera->WorldToScreenPoint(arena);
    // A point that projects below the screen is held at its bottom edge, which keeps the arrow
    // from following it out of sight there.
    screen.y = std::max(0.0f, screen.y);
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, {screen.x, screen.y},
                                                                            local);
}

// Repeated each frame so that the arrow stays on the tower's point while the camera moves. The
// enabled warning image serves as the sign that a flash is under way; when it is off, the arrow's
// position is left to the guard-stone hint's own tweens.
void UIGamingPage::PinWarningArrow() {
    const engine::Image* warning = _stoneWarning.Get();
    engine::Image* arrow = _guardStoneArrow.Get();
    if (warning == nullptr || arrow == nullptr || !warning->IsEnabled()) return;
    engine::Vector2 local;
    if (ArenaToLocal(kStonePoint, local))
        arrow->GetObject().GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
}

// Plays two sequences side by side, each about 2 s long: the sign fades in, holds, then grows
// while fading out, and the arrow bounces three times over the guard stone. Both start from the
// values saved in OnInit, so an earlier run that was cut short leaves no trace.
void UIGamingPage::ShowGuardStoneSign() {
    HideGuardStoneSign();
    engine::Image* sign = _guardStoneSign.Get();
    engine::Image* arrow = _guardStoneArrow.Get();
    if (sign == nullptr || arrow == nullptr) return;
    engine::Transform& signPlace = sign->GetObject().GetTransform();
    engine::Transform& arrowPlace = arrow->GetObject().GetTransform();

    sign->SetEnabled(true);
    ImageAlpha(*sign, 0.0f);
    signPlace.SetLocalScale(_guardStoneSignScale);
    engine::Ref<engine::Image> signRef(sign);
    _seqGuardStoneSign = engine::Tweens::NewSequence();
    _seqGuardStoneSign.Append(engine::UITweens::Fade(*sign, 1.0f, 0.1f));
    _seqGuardStoneSign.AppendInterval(1.6f);
    _seqGuardStoneSign.Append(engine::UITweens::Fade(*sign, 0.0f, 0.3f));
    // Join runs the growth to 1.5 times the size together with the fade-out just appended, so it
    // starts at 1.7 s and ends with it at 2.0 s.
    _seqGuardStoneSign.Join(engine::TransformTweens::Scale(signPlace, _guardStoneSignScale * 1.5f, 0.3f)
                                .SetEase(engine::Ease::InSine));
    _seqGuardStoneSign.AppendCallback([signRef] {
        if (engine::Image* i = signRef.Get(); i != nullptr) i->SetEnabled(false);
    });

    arrow->SetEnabled(true);
    arrowPlace.SetLocalScale(_guardStoneArrowScale);
    engine::Color color = _guardStoneArrowColor;
    color.a = 0.0f;
    arrow->SetColor(color);
    // The zero default matters because the result of ArenaToLocal is not tested: if it fails, the
    // arrow stands at the page's local origin.
    engine::Vector2 local(0.0f);
    ArenaToLocal(kGuardStonePoint, local);
    arrowPlace.SetLocalPosition({local.x, local.y, 0.0f});
    const float y0 = local.y;
    if (engine::RectTransform* signRect = engine::RectTransform::Of(sign->GetObject()); signRect != nullptr) {
        const engine::RectTransform* arrowRect = engine::RectTransform::Of(arrow->GetObject());
        // Read only after the arrow has been placed, so the sign sits 150 units above the arrow's
        // new position. The anchored position is used because the sign is set in those coordinates
        // too; the sign keeps its own x.
        const float anchoredY = arrowRect != nullptr ? arrowRect->GetAnchoredPosition().y : y0;
        signRect->SetAnchoredPosition({signRect->GetAnchoredPosition().x, anchoredY + 150.0f});
    }

    engine::Ref<engine::Image> arrowRef(arrow);
    _seqGuardStoneArrow = engine::Tweens::NewSequence();
    constexpr float kStep = 0.333f;
    // Even steps drop 35 units and odd steps return to y0. With y0 at 200 the arrow goes 165, 200,
    // 165, 200, 165, 200 in 6 × 0.333 = 1.998 s. The targets are absolute, so errors do not add up
    // over the bounces.
    for (int i = 0; i < 6; ++i) {
        const bool down = i % 2 == 0;
        _seqGuardStoneArrow.Append(
            engine::TransformTweens::LocalMoveY(arrowPlace, down ? y0 - 35.0f : y0, kStep)
                .SetEase(down ? engine::Ease::InSine : engine::Ease::OutSine));
        // Joined right after the first drop is appended, so the fade-in starts with the movement
        // instead of after it.
        if (i == 0) _seqGuardStoneArrow.Join(engine::UITweens::Fade(*arrow, 1.0f, 0.1f));
    }
    // Placed at a fixed time, 1.898 s, so the fade-out overlaps the last rise and ends with it.
    // Appending it would leave the arrow standing still while it fades.
    _seqGuardStoneArrow.Insert(6 * kStep - 0.1f, engine::UITweens::Fade(*arrow, 0.0f, 0.1f));
    _seqGuardStoneArrow.AppendCallback([arrowRef] {
        if (engine::Image* i = arrowRef.Get(); i != nullptr) i->SetEnabled(false);
    });

    RRenderUtils::SpawnParticle("StoneGlow", true, nullptr, true, kStoneGlowPlace);
}

// Because the arrow and its sequence are shared, this also takes the arrow away from a stone
// warning that is still flashing.
void UIGamingPage::HideGuardStoneSign() {
    KillSequence(_seqGuardStoneSign);
    KillSequence(_seqGuardStoneArrow);
    Enable(_guardStoneSign, false);
    Enable(_guardStoneArrow, false);
}

// --- the shopkeeper panel -------------------------------------------------------------------------------

void UIGamingPage::ChangeSceneAction(RUnitManager::MapPrefabEnum scene) {
    const auto value = static_cast<std::int32_t>(scene);
    // Map values 100 to 199, both ends included, are the stores: 100 and 199 show the panel, 99
    // and 200 hide it.
    const bool store = value >= 100 && value <= 199;
    SetActive(_panelNPC, store);
    if (store)
        if (engine::Image* avatar = _imgAvatar.Get(); avatar != nullptr)
            avatar->SetSprite(StoreManager::GetShopkeeperAvatarName());
}

// Works as a toggle for the shopkeeper popup. The item selection is closed first either way, so
// the two popups do not stand open together.
void UIGamingPage::OnButtonNPCClick() {
    RUIManager::CloseUI(Name::UISelectItemPop);
    if (ShopkeeperOnScreen() == nullptr) {
        RUIManager::OpenUI(Name::UIStoreShopPop);
    } else {
        RUIManager::CloseUI(Name::UIStoreShopPop);
    }
}

// Acts only while the shopkeeper popup is on screen, and closes it once the stock has been reset.
void UIGamingPage::OnButtonResetClick() {
    if (ShopkeeperOnScreen() == nullptr) return;
    if (StoreManager* store = StoreManager::Instance(); store != nullptr) store->ResetItem();
    RUIManager::CloseUI(Name::UIStoreShopPop);
}

void UIGamingPage::OnButtonChatClick() {
    if (UIStoreShopkeeper* pop = ShopkeeperOnScreen(); pop != nullptr) pop->OpenConversation();
}

// Swaps the shopkeeper popup for the item selection; OnButtonNPCClick makes the opposite swap.
void UIGamingPage::OnButtonSpecifyClick() {
    if (ShopkeeperOnScreen() == nullptr) return;
    RUIManager::CloseUI(Name::UIStoreShopPop);
    RUIManager::OpenUI(Name::UISelectItemPop);
}

// Reset and chat are shown each time, but the specify button needs either FreeChoice or all three
// of a beaten game, a new run and no purchase so far. After one purchase it stays off unless
// FreeChoice is set. This method only switches buttons on; HideNPCMenu is what switches them off.
void UIGamingPage::ShowNPCMenu() {
    SetActive(_buttonReset, true);
    SetActive(_buttonChat, true);
    const GameEventManager* events = GameEventManager::Instance();
    // Without an event manager the game counts as not beaten, which leaves FreeChoice as the only
    // way to the specify button.
    const bool beaten = events != nullptr && events->IsDone(kGameBeatenEvent);
    RUnitManager* manager = RUnitManager::Instance();
    const bool freeChoice = manager != nullptr && manager->FreeChoice;
    if (freeChoice || (beaten && RUnitManager::IsNewRun() && !StoreManager::Purchased()))
        SetActive(_buttonSpecify, true);
}

void UIGamingPage::HideNPCMenu() {
    SetActive(_buttonReset, false);
    SetActive(_buttonChat, false);
    SetActive(_buttonSpecify, false);
}

void UIGamingPage::SetRefreshIconVisible(bool v) {
    SetActive(_refreshIcon, v);
}

// Adds to the base list the names that OnInit looks up, so a child renamed or added there must be
// changed here too. ImageRefresh is not listed because it is found through the transform of
// bt_NPC.
std::vector<std::string> UIGamingPage::ChildrenAskedFor() const {
    std::vector<std::string> children = RUIBase::ChildrenAskedFor();
    children.insert(children.end(), {"ShowTexture", "StoneWarning", "StoneWarningSign", "ItemGrid",
                                     "bt_NextWave", "NextWaveEffect", "GuardStoneSign", "GuardStoneArrow",
                                     "CancelIcon", "PanelNpc", "bt_NPC", "bt_Reset", "bt_Chat", "bt_Specify",
                                     "ImageAvatar", "ItemJoystick", "bt_Pause", "bt_Bag"});
    return children;
}

STONETOWER_COMPONENT(UIGamingPage, c) {
    c.Base<RUIBase>();
}

}  // namespace Ruvan
