/*
 * Opens, stacks and closes the game's screens. A request through OpenUI finds the screen in one of
 * four registries by name, or has CreateScreen copy its template, and then shows it by the rules
 * of its type: a page replaces the other pages, a pop-up goes on a stack above a shared mask. The
 * static methods share one State object. Awake must have set the instance, and the status handler
 * must have run (Loading, Enter), before there are layers to place screens on. The same handler
 * opens the gaming page at (GameLoading, Enter) and hides the screens at MainUI.
 */
#include "framework/ui/RUIManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UITweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/render/RRenderUtils.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RWorldPopups.h"

namespace Ruvan {
namespace {

using Name = RUIManager::UINameEnum;
using Type = RUIManager::UITypeEnum;

// Type comes from the template's data and may hold a number outside the enumeration. The switches
// in CreateScreen have no default, so a template has to pass this test before it reaches them.
bool KnownType(Type type) {
    return type == Type::Page || type == Type::ToolBar || type == Type::Pop || type == Type::AdditionalPop ||
           type == Type::Tip;
}

// A linear search is enough for lists this short: it serves a page's IncludeToolbar in HideAll.
bool Contains(const std::vector<Name>& list, Name name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The one map id for which IsBlockMovement can answer true.
constexpr int kNorStoreMap = 100;

// The screens by name, the pop-up stack and the page history: made anew at (Loading, Enter).
struct Screens {
    // Pages and toolbars share this map, with one instance per name; code that needs only one of
    // the two kinds tests the screen's Type.
    std::map<Name, engine::Ref<RUIBase>> _UIMainDic;
    // A list for each name, since the same pop-up can be open several times; FreeInstance adds a
    // copy when none is free.
    std::map<Name, std::vector<engine::Ref<RUIBase>>> _UIPopDic;
    // One instance per name, kept apart from the stack: these screens neither use the mask nor
    // freeze what is below them.
    std::map<Name, engine::Ref<RUIBase>> _UIAddPopDic;
    std::map<Name, std::vector<engine::Ref<RUIBase>>> _UITipDic;
    // The back is the top pop-up. An entry is added before its OnShow and removed after its
    // OnHide.
    std::vector<engine::Ref<RUIBase>> _PopUIStack;
    // Oldest first, without duplicates and at most four long; AddPageToHistoryList keeps it so.
    std::vector<Name> _HistoryPageList;
};

// All of it is process-long: screens are made once and never destroyed, and a run's end only
// hides them (at MainUI).
struct State {
    engine::Ref<RUIManager> Instance;
    Screens screens;
    engine::Ref<engine::RectTransform> _Bg;
    engine::Ref<engine::RectTransform> _Bottom;
    engine::Ref<engine::RectTransform> _Middle;
    engine::Ref<engine::RectTransform> _Top;
    // One mask for the whole stack, moved to sit just below the top pop-up instead of being made
    // once per pop-up.
    engine::Ref<engine::SceneObject> _BgMask;
    engine::Ref<engine::EventSystem> _EventSystem;
    // The copy made at (GameLoading, Enter). It is consulted only while UnitCanvasExists is not
    // set.
    engine::Ref<engine::SceneObject> _UnitCanvas;
    // Templates whose Type is none of the five: refused once, never made again.
    std::set<Name> _refused;
    engine::Event<Name> UIOnRefreshAction;
    RUIConfig UI_Config;
    float ResRatio = 1.0f;
    std::function<std::int32_t()> CurrentSceneSource;
    std::function<bool()> UnitCanvasExists;
};
RManagerState<State> state("RUIManager");

}  // namespace

// Canva, CanvasRT and Scaler reach the UI root through this instance and return null until it is
// set, so it must come before the Loading status, which builds the layers under that root.
void RUIManager::Awake() {
    state->Instance = this;
}

void RUIManager::SetCurrentSceneSource(std::function<std::int32_t()> source) {
    state->CurrentSceneSource = std::move(source);
}

void RUIManager::SetUnitCanvasCheck(std::function<bool()> exists) {
    state->UnitCanvasExists = std::move(exists);
}

engine::Event<RUIManager::UINameEnum>& RUIManager::UIOnRefreshAction() {
    return state->UIOnRefreshAction;
}

// The reference stays good for the process, but its values are overwritten at each (Loading,
// Enter), so a change made through it lasts only until then.
RUIConfig& RUIManager::UI_Config() {
    return state->UI_Config;
}

float& RUIManager::ResRatio() {
    return state->ResRatio;
}

// A view of the live list, not a copy: opening a page reorders it, so a caller that loops over it
// while opening screens needs its own copy.
const std::vector<RUIManager::UINameEnum>& RUIManager::GetHistory() {
    return state->screens._HistoryPageList;
}

engine::SceneObject* RUIManager::GetMask() {
    return state->_BgMask.Get();
}

const std::vector<engine::Ref<RUIBase>>& RUIManager::GetPopStack() {
    return state->screens._PopUIStack;
}

engine::Canvas* RUIManager::Canva() {
    return state->Instance ? state->Instance->GetComponent<engine::Canvas>() : nullptr;
}

engine::RectTransform* RUIManager::CanvasRT() {
    return state->Instance ? engine::RectTransform::Of(state->Instance->GetObject()) : nullptr;
}

engine::CanvasScaler* RUIManager::Scaler() {
    return state->Instance ? state->Instance->GetComponent<engine::CanvasScaler>() : nullptr;
}

engine::RectTransform* RUIManager::GetLayer(std::string_view name) {
    if (name == "Bg") return state->_Bg.Get();
    if (name == "Bottom") return state->_Bottom.Get();
    if (name == "Middle") return state->_Middle.Get();
    if (name == "Top") return state->_Top.Get();
    return nullptr;
}

// The status listener.

void RUIManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        const engine::Vector2 screen = engine::Screen::Size();
        engine::CanvasScaler* scaler = Scaler();
        const engine::Vector2 reference = scaler != nullptr ? scaler->GetReferenceResolution() : screen;
        const float referenceRatio = reference.x > 0.0f ? reference.y / reference.x : 0.0f;
        // The ratio compares height over width. With a reference of 1920x1080 (0.5625) and a
        // screen of 2400x1080 (0.45) it is 0.45 / 0.5625 = 0.8; below 1 means a wider screen than
        // the reference. Without a scaler the screen is its own reference and the result is 1.
        state->ResRatio = referenceRatio > 0.0f ? (screen.y / screen.x) / referenceRatio : 1.0f;
        if (auto config = RAssetManager::LoadConfig<RUIConfig>("RUIConfig"); config != nullptr) {
            // Copied by value, so later changes to UI_Config do not touch the loaded asset. This
            // has to precede BuildMask, which reads MaskColor.
            state->UI_Config = *config;
        } else {
            engine::Log::Warning("RUIConfig not found; the screens use the default configuration");
            state->UI_Config = RUIConfig{};
        }
        // Registries, stack and history start empty again. The refused names are outside Screens
        // and stay refused.
        state->screens = {};
        // The layers come before the mask, because the mask is a child of Top; without a Top layer
        // BuildMask does nothing.
        BuildLayers();
        BuildMask();
        state->_EventSystem = engine::EventSystem::Current();
        engine::Localization::LoadContentTerms();
    }
    if (status == GameStatusEnum::GameLoading && action == ActionStatusEnum::Enter) {
        // The game's check is the unit canvas's own instance; without one, the copy made here
        // while it lives.
        const bool canvasExists =
            state->UnitCanvasExists ? state->UnitCanvasExists() : !IsNull(state->_UnitCanvas);
        if (!canvasExists) {
            if (auto prefab = RAssetManager::LoadPrefab("UnitCanvas"); prefab != nullptr) {
                state->_UnitCanvas = engine::Instantiate(*prefab);
            } else {
                engine::Log::Warning("The unit canvas template UnitCanvas is missing");
            }
        }
        OpenUI(Name::UIGamingPage, nullptr);
    }
    // No action is tested here, so this runs for each action of MainUI; screens already off are
    // skipped by their isOnScreen flag.
    if (status == GameStatusEnum::MainUI) HideGameUI();
    // Sent on every call, also for a status that needs no work here, and last, so that a listener
    // finds the layers and screens of this step in place.
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RUIManager::BuildLayers() {
    engine::RectTransform* root = CanvasRT();
    if (root == nullptr) {
        engine::Log::Error("RUIManager: there is no UI root to build the layers under");
        return;
    }
    // Each layer fills the root, so a screen stretched inside it covers the same area whichever
    // layer it is on.
    auto layer = [root](const char* name) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, &root->GetTransform());
        AutoSetUILayer(rect, root);
        return engine::Ref<engine::RectTransform>(rect);
    };
    state->_Bg = layer("Bg");
    state->_Bottom = layer("Bottom");
    state->_Middle = layer("Middle");
    state->_Top = layer("Top");
    // Together these three calls fix the sibling order as Bg, Bottom, Middle, Top: background
    // toolbars, then pages, then other toolbars, then pop-ups and tips.
    state->_Bottom->GetTransform().SetAsLastSibling();
    state->_Middle->GetTransform().SetAsLastSibling();
    state->_Top->GetTransform().SetAsLastSibling();
}

void RUIManager::BuildMask() {
    if (IsNull(state->_Top)) return;
    engine::RectTransform* rect = engine::RectTransform::Create("BgMask", &state->_Top->GetTransform());
    AutoSetUILayer(rect, state->_Top.Get());
    engine::SceneObject& mask = rect->GetObject();
    auto* button = mask.AddComponent<engine::Button>();
    auto* image = mask.AddComponent<engine::Image>();
    button->OnClick().Clear();
    // The click goes through the instance rather than a captured pointer, and does nothing when
    // there is none. CloseTopPopWindow reads isUseMaskCloseUI at each click, so the setting can
    // change after the mask is built.
    button->OnClick().Add(engine::ListenerId::Keyed(&mask, 0), [] {
        if (state->Instance) state->Instance->CloseTopPopWindow();
    });
    // The button must not restyle its image on hover or press: the colour belongs to MaskColor and
    // to the fade in PopUIFromStack.
    button->SetTransition(engine::Selectable::Transition::None);
    image->SetColor(state->UI_Config.MaskColor);
    // Hidden until PushUIToStack turns it on for the first pop-up.
    mask.SetActive(false);
    state->_BgMask = &mask;
}

// Opening and closing.

RUIBase* RUIManager::FindScreen(UINameEnum name) {
    // A lookup only: a screen that was not opened yet gives null and is not made. For a pop-up
    // with several copies the first one answers.
    if (auto it = state->screens._UIMainDic.find(name); it != state->screens._UIMainDic.end())
        return it->second.Get();
    if (auto it = state->screens._UIPopDic.find(name);
        it != state->screens._UIPopDic.end() && !it->second.empty())
        return it->second.front().Get();
    if (auto it = state->screens._UIAddPopDic.find(name); it != state->screens._UIAddPopDic.end())
        return it->second.Get();
    return nullptr;
}

RUIBase* RUIManager::CreateScreen(UINameEnum name) {
    const std::string templateName = EnumName(name);
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(templateName);
    if (prefab == nullptr) {
        engine::Log::Error(engine::Format("Screen template {0} not found", templateName));
        return nullptr;
    }
    // The checks read the template itself, so a template that fails them leaves no copy in the
    // scene.
    const RUIBase* prototype = prefab->GetComponent<RUIBase>();
    if (prototype == nullptr) {
        engine::Log::Error(engine::Format("Screen template {0} has no screen component", templateName));
        return nullptr;
    }
    if (!KnownType(prototype->Type)) {
        // Such a screen would never be registered, so every request would make one more copy.
        engine::Log::Error(engine::Format("Screen template {0} has the unknown type {1}; it is not used",
                                          templateName, static_cast<int>(prototype->Type)));
        state->_refused.insert(name);
        return nullptr;
    }
    // The parent is chosen before copying because the copy is made directly under it. An
    // additional pop-up goes under the root, beside the four layers, and the others under a layer;
    // a null parent means the layers are not built.
    engine::RectTransform* parent = nullptr;
    switch (prototype->Type) {
        case Type::Page:
            parent = state->_Bottom.Get();
            break;
        case Type::ToolBar:
            parent = prototype->IsBg ? state->_Bg.Get() : state->_Middle.Get();
            break;
        case Type::Pop:
        case Type::Tip:
            parent = state->_Top.Get();
            break;
        case Type::AdditionalPop:
            parent = CanvasRT();
            break;
    }
    if (parent == nullptr) {
        engine::Log::Error(
            engine::Format("RUIManager: no layer for {0}; screens open only after loading", templateName));
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*prefab, &parent->GetTransform());
    auto* screen = copy != nullptr ? copy->GetComponent<RUIBase>() : nullptr;
    if (screen == nullptr) return nullptr;
    // Registration comes before OnInit, so a screen that asks for itself by name during OnInit is
    // found instead of made a second time.
    switch (screen->Type) {
        case Type::Page:
        case Type::ToolBar:
            state->screens._UIMainDic[name] = screen;
            break;
        case Type::Pop:
            state->screens._UIPopDic[name].emplace_back(screen);
            break;
        case Type::AdditionalPop:
            state->screens._UIAddPopDic[name] = screen;
            break;
        case Type::Tip:
            state->screens._UITipDic[name].emplace_back(screen);
            break;
    }
    screen->OnInit(name);
    return screen;
}

// The first instance not on screen; when every one is on screen (or still hiding), one more copy.
RUIBase* RUIManager::FreeInstance(UINameEnum name, std::vector<engine::Ref<RUIBase>>& list) {
    for (auto& ref : list)
        if (RUIBase* s = ref.Get(); s != nullptr && !s->isOnScreen) return s;
    // CreateScreen appends to the registry list that `list` refers to, so the new copy is its last
    // element. The loop above has ended by then, so growing the vector cannot upset it.
    if (CreateScreen(name) == nullptr) return nullptr;
    return list.back().Get();
}

void RUIManager::OpenUI(UINameEnum name, const UIData* data) {
    // Only a template of unknown type is remembered as unusable. One that is missing or lacks a
    // screen component is tried again, and logged again, on the next request.
    if (state->_refused.contains(name)) return;
    const bool known = state->screens._UIMainDic.contains(name) || state->screens._UIPopDic.contains(name) ||
                       state->screens._UIAddPopDic.contains(name) || state->screens._UITipDic.contains(name);
    // After this the name is in exactly the registry for its type, and the lookups below choose
    // the behaviour; a screen just made takes the same path as an old one.
    if (!known && CreateScreen(name) == nullptr) return;

    if (auto it = state->screens._UIMainDic.find(name); it != state->screens._UIMainDic.end()) {
        RUIBase* screen = it->second.Get();
        if (screen == nullptr) return;
        if (screen->Type == Type::Page) {
            // The order matters: the other pages and the pop-ups go first, then the history is
            // updated, then the page's toolbars open through OpenUI, and the page itself is shown
            // last. A page that is already on screen is not hidden by its own request.
            HideAll(*screen);
            AddPageToHistoryList(name);
            AutoCreateToolbar(*screen);
        }
        screen->OnShow(data);
        return;
    }
    if (auto it = state->screens._UIPopDic.find(name); it != state->screens._UIPopDic.end()) {
        RUIBase* screen = FreeInstance(name, it->second);
        if (screen == nullptr) return;
        // Pushed before OnShow, so the mask and the freezing of what lies below are in place when
        // the pop-up starts to show.
        PushUIToStack(*screen);
        screen->OnShow(data);
        return;
    }
    if (auto it = state->screens._UIAddPopDic.find(name); it != state->screens._UIAddPopDic.end()) {
        if (RUIBase* screen = it->second.Get(); screen != nullptr) screen->OnShow(data);
        return;
    }
    if (auto it = state->screens._UITipDic.find(name); it != state->screens._UITipDic.end()) {
        // A tip takes a free copy like a pop-up, but never enters the stack, so it brings no mask
        // and freezes nothing.
        if (RUIBase* screen = FreeInstance(name, it->second); screen != nullptr) screen->OnShow(data);
    }
}

void RUIManager::CloseUI(UINameEnum name) {
    if (auto it = state->screens._UIAddPopDic.find(name); it != state->screens._UIAddPopDic.end()) {
        if (RUIBase* screen = it->second.Get(); screen != nullptr) screen->OnHide(true);
        return;
    }
    if (state->screens._UIPopDic.contains(name) && !state->screens._PopUIStack.empty()) {
        RUIBase* top = state->screens._PopUIStack.back().Get();
        if (top != nullptr) top->OnHide(true);
        // The screen is told to hide first, then the stack moves on. A top whose AnimType is None
        // takes the mask away at once; otherwise the mask fades along with the screen. A top that
        // no longer exists counts as animated.
        PopUIFromStack(top == nullptr || top->AnimType != UIAnimTypeEnum::None);
    }
}

void RUIManager::CloseTopPopWindow() {
    if (!state->UI_Config.isUseMaskCloseUI || state->screens._PopUIStack.empty()) return;
    if (RUIBase* top = state->screens._PopUIStack.back().Get(); top != nullptr) CloseUI(top->Name);
}

// Entries whose screen is gone are skipped, so `visit` gets a live screen each time.
void RUIManager::ForEachPageAndToolbar(const std::function<void(RUIBase&)>& visit) {
    for (auto& [name, ref] : state->screens._UIMainDic)
        if (RUIBase* s = ref.Get(); s != nullptr) visit(*s);
}

void RUIManager::HideAll(RUIBase& page) {
    ForEachPageAndToolbar([&page](RUIBase& s) {
        if (!s.isOnScreen) return;
        if (s.Type == Type::Page && &s != &page) s.OnHide(true);
        // A toolbar that the new page also lists stays on screen, so moving between two such pages
        // does not play its hide animation.
        if (s.Type == Type::ToolBar && !Contains(page.IncludeToolbar, s.Name)) s.OnHide(true);
    });
    HidePopUpsAndTips();
}

// Every pop-up, and every tip that hides on a page change, without animation; the stack emptied and
// the mask off.
void RUIManager::HidePopUpsAndTips() {
    for (auto& [name, list] : state->screens._UIPopDic)
        for (auto& ref : list)
            if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen) s->OnHide(false);
    for (auto& [name, list] : state->screens._UITipDic)
        for (auto& ref : list)
            if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen && s->ShouldHideOnPageChanged)
                s->OnHide(false);
    // The stack is cleared as a whole instead of popped step by step: popping would unfreeze each
    // lower pop-up in turn and start the mask's fade. Additional pop-ups are left alone here, and
    // HideGameUI hides them itself.
    state->screens._PopUIStack.clear();
    if (auto* mask = state->_BgMask.Get(); mask != nullptr) mask->SetActive(false);
}

void RUIManager::AutoCreateToolbar(RUIBase& page) {
    // A copy, because OpenUI runs the screens' own code while the loop is under way.
    const std::vector<UINameEnum> toolbars = page.IncludeToolbar;
    for (UINameEnum t : toolbars)
        OpenUI(t, nullptr);
}

// A page already listed moves to the end; a new one pushes out the oldest when four are there.
// From {A, B, C, D}, opening E gives {B, C, D, E}, and then opening C gives {B, D, E, C}.
void RUIManager::AddPageToHistoryList(UINameEnum name) {
    if (auto it =
            std::find(state->screens._HistoryPageList.begin(), state->screens._HistoryPageList.end(), name);
        it != state->screens._HistoryPageList.end()) {
        state->screens._HistoryPageList.erase(it);
    } else if (state->screens._HistoryPageList.size() > 3) {
        state->screens._HistoryPageList.erase(state->screens._HistoryPageList.begin());
    }
    state->screens._HistoryPageList.push_back(name);
}

void RUIManager::PushUIToStack(RUIBase& popup) {
    if (engine::SceneObject* mask = state->_BgMask.Get(); mask != nullptr) {
        // First the mask and then the pop-up become last, which leaves the mask directly below the
        // new pop-up and above the older ones. The other order would put the mask over the pop-up.
        mask->GetTransform().SetAsLastSibling();
        popup.GetTransform().SetAsLastSibling();
        if (auto* image = mask->GetComponent<engine::Image>(); image != nullptr) {
            // The last close may have faded the mask to alpha 0 or still be fading it. The colour
            // is restored and the fade killed, or the mask would go on disappearing under the new
            // pop-up.
            image->SetColor(state->UI_Config.MaskColor);
            engine::Tweens::Kill(*image);
        }
        mask->SetActive(true);
    }
    // Pages and toolbars are frozen by the first pop-up only; a later one freezes just the pop-up
    // it covers, as the rest is frozen already.
    if (state->screens._PopUIStack.empty()) {
        ForEachPageAndToolbar([](RUIBase& s) {
            if (s.isOnScreen) s.Freeze();
        });
    } else if (RUIBase* top = state->screens._PopUIStack.back().Get(); top != nullptr) {
        top->Freeze();
    }
    state->screens._PopUIStack.emplace_back(&popup);
}

void RUIManager::PopUIFromStack(bool hasAnim) {
    if (state->screens._PopUIStack.empty()) return;
    state->screens._PopUIStack.pop_back();
    engine::SceneObject* mask = state->_BgMask.Get();
    if (!state->screens._PopUIStack.empty()) {
        RUIBase* top = state->screens._PopUIStack.back().Get();
        if (top == nullptr) return;
        top->UnFreeze();
        // The mask was above this pop-up and takes over its index, moving just below it. With the
        // pop-up at 3 and the mask at 4, the mask goes to 3 and the pop-up to 4.
        if (mask != nullptr) mask->GetTransform().SetSiblingIndex(top->GetTransform().GetSiblingIndex());
        return;
    }
    if (mask != nullptr) {
        if (hasAnim) {
            if (auto* image = mask->GetComponent<engine::Image>(); image != nullptr)
                engine::UITweens::Fade(*image, 0.0f, state->UI_Config.UIAnimTime).SetUnscaled();
            engine::Ref<engine::SceneObject> maskRef(mask);
            auto timer = RTimerManager::AddTimer(
                state->UI_Config.UIAnimTime,
                [maskRef] {
                    // A pop-up may open again before UIAnimTime (0.2 s by default) has passed. It
                    // then needs the mask, so the timer switches it off only if the stack is still
                    // empty.
                    if (engine::SceneObject* m = maskRef.Get();
                        m != nullptr && state->screens._PopUIStack.empty())
                        m->SetActive(false);
                },
                nullptr, {}, 1, true);
            RTimerExtensions::KeepOnClean(
                RTimerExtensions::BindObject(timer, engine::Ref<engine::Object>(mask)));
        } else {
            mask->SetActive(false);
        }
    }
    ForEachPageAndToolbar([](RUIBase& s) {
        // A screen still playing its hide animation counts as on screen, but it is on its way out
        // and stays frozen.
        if (s.isOnScreen && !s.IsHiding()) s.UnFreeze();
    });
}

// Pages, toolbars and additional pop-ups leave with their animation, pop-ups and tips without. The
// page history is kept.
void RUIManager::HideGameUI() {
    ForEachPageAndToolbar([](RUIBase& s) {
        if (s.isOnScreen) s.OnHide(true);
    });
    for (auto& [name, ref] : state->screens._UIAddPopDic)
        if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen) s->OnHide(true);
    HidePopUpsAndTips();
}

// Tips, history, dialogs.

void RUIManager::OpenATips(UINameEnum name, const std::string& text) {
    const UIData data{{"T", text}};
    // The data lives only until OpenUI returns, so a screen that needs a value later has to copy
    // it in OnShow.
    OpenUI(name, &data);
}

void RUIManager::OpenATips(UINameEnum name, const std::string& text, engine::Vector2 position) {
    const UIData data{{"T", text}, {"Position", position}};
    OpenUI(name, &data);
}

void RUIManager::OpenATips(UINameEnum name, const UIData* data) {
    OpenUI(name, data);
}

void RUIManager::ShowTips(const std::string& content, bool withCD) {
    std::string text;
    if (!engine::Localization::TryGetTranslation(content, text)) text = content;
    UIData data{{"T", text}};
    // With `withCD` the key is left out altogether, and the tip falls back on its own behaviour.
    if (!withCD) data["CD"] = 0;
    OpenUI(UINameEnum::UIGuideTips, &data);
}

void RUIManager::ReturnLastPage() {
    if (state->screens._HistoryPageList.empty()) return;
    // Held by value, because OpenUI erases from and appends to the very list this name comes from.
    const UINameEnum newest = state->screens._HistoryPageList.back();
    OpenUI(newest, nullptr);
    // Opening a page records it again, so the name can only be dropped afterwards; dropped before,
    // it would be back at once.
    if (auto it =
            std::find(state->screens._HistoryPageList.begin(), state->screens._HistoryPageList.end(), newest);
        it != state->screens._HistoryPageList.end())
        state->screens._HistoryPageList.erase(it);
}

RUIManager::UINameEnum RUIManager::GetCurrPageEnum() {
    // -1 is no UINameEnum value, so a caller must test for it before using the result as a name.
    return state->screens._HistoryPageList.empty() ? static_cast<UINameEnum>(-1)
                                                   : state->screens._HistoryPageList.back();
}

void RUIManager::HideSensorDialogs() {
    for (UINameEnum name :
         {UINameEnum::UIStoreShopPop, UINameEnum::UINpcPanel, UINameEnum::UIStoreItemPop,
          UINameEnum::UIItemPickPop, UINameEnum::UISimpleItemPickPop, UINameEnum::UISelectItemPop}) {
        // FindScreen makes nothing, so a dialog that was never opened is simply passed over.
        const RUIBase* screen = FindScreen(name);
        if (screen != nullptr && screen->isOnScreen) CloseUI(name);
    }
}

bool RUIManager::IsBlockMovement() {
    // Without a source the scene is 0, which is not the store's id, so movement is not blocked.
    const std::int32_t scene = state->CurrentSceneSource ? state->CurrentSceneSource() : 0;
    if (scene != kNorStoreMap) return false;
    const RUIBase* select = FindScreen(UINameEnum::UISelectItemPop);
    return select != nullptr && select->isOnScreen;
}

// World text pop-ups.

std::int32_t RUIManager::ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                   const std::string& style) {
    return RWorldPopups::ShowPopup(info, pos, fontSize, style);
}

std::int32_t RUIManager::ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                      engine::Vector3 dir, const std::string& style) {
    return RWorldPopups::ShowFlyPopup(info, pos, fontSize, dir, style);
}

void RUIManager::UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos) {
    RWorldPopups::UpdatePopup(id, info, pos);
}

void RUIManager::RemovePopup(std::int32_t id) {
    RWorldPopups::RemovePopup(id);
}

bool RUIManager::IsPopupExists(std::int32_t id) {
    return RWorldPopups::IsPopupExists(id);
}

// UI particles.

engine::ParticleSystem* RUIManager::SpawnUIParticle(const std::string& name, bool recover,
                                                    engine::Transform* parent, bool linked,
                                                    engine::Vector3 pos, bool localPos, bool parentDirBased,
                                                    engine::Vector3 rot, bool localRot, engine::Vector3 scale,
                                                    bool localScale) {
    engine::ParticleSystem* system = RRenderUtils::SpawnParticle(
        name, recover, parent, linked, pos, localPos, parentDirBased, rot, localRot, scale, localScale);
    if (system == nullptr) {
        engine::Log::Warning("粒子无法加载");
        return nullptr;
    }
    for (engine::ParticleSystem* each :
         system->GetObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Unscaled time keeps the effect playing over a paused game.
        each->main.useUnscaledTime = true;
        auto* adapter = each->GetComponent<engine::UIParticle>();
        // An adapter that is already there is reused, so an effect that carries one does not get a
        // second.
        if (adapter == nullptr) adapter = each->GetObject().AddComponent<engine::UIParticle>();
        adapter->scale = 1.0f;
    }
    return system;
}

// Coordinates and helpers.

engine::Vector2 RUIManager::WorldToUIPosition(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* root = CanvasRT();
    if (camera == nullptr || root == nullptr) return engine::Vector2(0.0f);
    const engine::Vector3 v = camera->WorldToViewportPoint(world);
    const engine::Vector2 size = root->GetRect().size;
    // The viewport runs from 0 to 1 from the lower left corner, while the canvas has its origin in
    // the middle, hence the half size taken off. On a 1920x1080 canvas, viewport (0.75, 0.5)
    // becomes (1440 - 960, 540 - 540) = (480, 0). A point outside the view gives a position
    // outside the canvas, as nothing is clamped.
    return engine::Vector2(v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f);
}

engine::Vector3 RUIManager::UIToWorldPosition(engine::Vector2 screen) {
    engine::Vector3 world(0.0f);
    engine::RectTransform* root = CanvasRT();
    if (root == nullptr ||
        !engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*root, screen, world))
        return engine::Vector3(0.0f);
    return world;
}

void RUIManager::AutoSetUILayer(engine::RectTransform* rect, engine::RectTransform* parent) {
    if (rect == nullptr) return;
    engine::Transform& t = rect->GetTransform();
    // The parent is set first, since the scale and position that follow are relative to it. A null
    // parent leaves the rectangle where it is and only resets it.
    if (parent != nullptr) t.SetParent(&parent->GetTransform(), false);
    t.SetLocalScale(engine::Vector3(1.0f));
    t.SetLocalPosition(engine::Vector3(0.0f));
    rect->Stretch();
}

std::vector<engine::SceneObject*> RUIManager::UIChild(engine::SceneObject* father) {
    std::vector<engine::SceneObject*> out;
    if (father == nullptr) return out;
    // Children go on the stack in reverse so that the first is popped first. For A (with A1 and
    // A2) and B the stack starts as B, A, and the result is A, A1, A2, B. `father` is not in the
    // result.
    std::vector<engine::Transform*> stack(father->GetTransform().Children().rbegin(),
                                          father->GetTransform().Children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->GetObject());
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}

engine::SceneObject* RUIManager::CreatUITemplate(const std::string& Name, engine::Transform* trans) {
    engine::RectTransform* rect = engine::RectTransform::Create(Name, trans);
    // Without `trans` there is no parent to attach to, and the skeleton is only reset and
    // stretched.
    AutoSetUILayer(rect, trans != nullptr ? engine::RectTransform::Of(trans->GetObject()) : nullptr);
    rect->GetObject().AddComponent<engine::CanvasGroup>();
    for (const char* child : {"Panel", "bangFitPanel"}) {
        engine::RectTransform* c = engine::RectTransform::Create(child, &rect->GetTransform());
        AutoSetUILayer(c, rect);
    }
    return &rect->GetObject();
}

void RUIManager::EnableUIInput(bool flag) {
    // The event system is the one that was current at (Loading, Enter); before that, or once it is
    // gone, the call does nothing.
    if (engine::EventSystem* events = state->_EventSystem.Get(); events != nullptr) events->SetEnabled(flag);
}

// Nothing is bound from the component's data: what the manager keeps is in State, not in fields of
// the component.
STONETOWER_COMPONENT(RUIManager, c) {
    (void)c;
}

}  // namespace Ruvan
