#include "framework/ui/RUIManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/text/Localization.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UITweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"

namespace Ruvan {
namespace {

using Name = RUIManager::UINameEnum;
using Type = RUIManager::UITypeEnum;

bool KnownType(Type type) {
    return type == Type::Page || type == Type::ToolBar || type == Type::Pop || type == Type::AdditionalPop ||
           type == Type::Tip;
}

bool Contains(const std::vector<Name>& list, Name name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

constexpr int kNorStoreMap = 100;
constexpr float kPopupHeight = 3.0f;

// The point at share t of the way from `start` to `end`, lifted by an arc of height h.
engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float h, float t) {
    engine::Vector3 p = start + (end - start) * t;
    p.y = start.y + (end.y - start.y) * t + 4.0f * h * (t - t * t);
    return p;
}

}  // namespace

void RUIManager::Awake() {
    Instance = this;
}

void RUIManager::ResetStatics() {
    Instance = nullptr;
    _UIMainDic.clear();
    _UIPopDic.clear();
    _UIAddPopDic.clear();
    _UITipDic.clear();
    _PopUIStack.clear();
    _HistoryPageList.clear();
    _Bg = _Bottom = _Middle = _Top = nullptr;
    _BgMask = nullptr;
    _EventSystem = nullptr;
    _refused.clear();
    UIOnRefreshAction.Clear();
    UI_Config = RUIConfig{};
    ResRatio = 1.0f;
    CurrentSceneForBlocking = 0;
    _UnitCanvas = nullptr;
    _Popups.clear();
    _PopupSeqs.clear();
    _CurPopupId = 0;
}

engine::Canvas* RUIManager::Canva() {
    return Instance ? Instance->GetComponent<engine::Canvas>() : nullptr;
}

engine::RectTransform* RUIManager::CanvasRT() {
    return Instance ? engine::RectTransform::Of(Instance->GetObject()) : nullptr;
}

engine::CanvasScaler* RUIManager::Scaler() {
    return Instance ? Instance->GetComponent<engine::CanvasScaler>() : nullptr;
}

engine::RectTransform* RUIManager::GetLayer(std::string_view name) {
    if (name == "Bg") return _Bg.Get();
    if (name == "Bottom") return _Bottom.Get();
    if (name == "Middle") return _Middle.Get();
    if (name == "Top") return _Top.Get();
    return nullptr;
}

// The status listener.

void RUIManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        const engine::Vector2 screen = engine::Screen::Size();
        engine::CanvasScaler* scaler = Scaler();
        const engine::Vector2 reference = scaler != nullptr ? scaler->GetReferenceResolution() : screen;
        const float referenceRatio = reference.x > 0.0f ? reference.y / reference.x : 0.0f;
        ResRatio = referenceRatio > 0.0f ? (screen.y / screen.x) / referenceRatio : 1.0f;
        if (auto config = RAssetManager::LoadConfig<RUIConfig>("RUIConfig"); config != nullptr) {
            UI_Config = *config;
        } else {
            engine::Log::Warning("RUIConfig not found; the screens use the default configuration");
            UI_Config = RUIConfig{};
        }
        _UIMainDic.clear();
        _UIPopDic.clear();
        _UIAddPopDic.clear();
        _UITipDic.clear();
        _PopUIStack.clear();
        _HistoryPageList.clear();
        BuildLayers();
        BuildMask();
        _EventSystem = engine::EventSystem::Current();
        engine::Localization::LoadContentTerms();
    }
    if (status == GameStatusEnum::GameLoading && action == ActionStatusEnum::Enter) {
        // Stands in for UnitCanvas.Instance until the unit canvas itself is built: the copy made
        // here, while it lives.
        if (IsNull(_UnitCanvas)) {
            if (auto prefab = RAssetManager::LoadPrefab("UnitCanvas"); prefab != nullptr) {
                _UnitCanvas = engine::Instantiate(*prefab);
            } else {
                engine::Log::Warning("The unit canvas template UnitCanvas is missing");
            }
        }
        OpenUI(Name::UIGamingPage, nullptr);
    }
    if (status == GameStatusEnum::MainUI) HideGameUI();
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RUIManager::BuildLayers() {
    engine::RectTransform* root = CanvasRT();
    if (root == nullptr) {
        engine::Log::Error("RUIManager: there is no UI root to build the layers under");
        return;
    }
    auto layer = [root](const char* name) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, &root->GetTransform());
        AutoSetUILayer(rect, root);
        return engine::Ref<engine::RectTransform>(rect);
    };
    _Bg = layer("Bg");
    _Bottom = layer("Bottom");
    _Middle = layer("Middle");
    _Top = layer("Top");
    _Bottom->GetTransform().SetAsLastSibling();
    _Middle->GetTransform().SetAsLastSibling();
    _Top->GetTransform().SetAsLastSibling();
}

void RUIManager::BuildMask() {
    if (IsNull(_Top)) return;
    engine::RectTransform* rect = engine::RectTransform::Create("BgMask", &_Top->GetTransform());
    AutoSetUILayer(rect, _Top.Get());
    engine::SceneObject& mask = rect->GetObject();
    auto* button = mask.AddComponent<engine::Button>();
    auto* image = mask.AddComponent<engine::Image>();
    button->OnClick().Clear();
    button->OnClick().Add(engine::ListenerId::Keyed(&mask, 0), [] {
        if (Instance) Instance->CloseTopPopWindow();
    });
    button->SetTransition(engine::Selectable::Transition::None);
    image->SetColor(UI_Config.MaskColor);
    mask.SetActive(false);
    _BgMask = &mask;
}

// Opening and closing.

RUIBase* RUIManager::FindScreen(UINameEnum name) {
    if (auto it = _UIMainDic.find(name); it != _UIMainDic.end()) return it->second.Get();
    if (auto it = _UIPopDic.find(name); it != _UIPopDic.end() && !it->second.empty())
        return it->second.front().Get();
    if (auto it = _UIAddPopDic.find(name); it != _UIAddPopDic.end()) return it->second.Get();
    return nullptr;
}

RUIBase* RUIManager::CreateScreen(UINameEnum name) {
    const std::string templateName = EnumName(name);
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(templateName);
    if (prefab == nullptr) {
        engine::Log::Error(engine::Format("Screen template {0} not found", templateName));
        return nullptr;
    }
    const RUIBase* prototype = prefab->GetComponent<RUIBase>();
    if (prototype == nullptr) {
        engine::Log::Error(engine::Format("Screen template {0} has no screen component", templateName));
        return nullptr;
    }
    if (!KnownType(prototype->Type)) {
        // Such a screen would never be registered, so every request would make one more copy.
        engine::Log::Error(engine::Format("Screen template {0} has the unknown type {1}; it is not used",
                                          templateName, static_cast<int>(prototype->Type)));
        _refused.insert(name);
        return nullptr;
    }
    engine::RectTransform* parent = nullptr;
    switch (prototype->Type) {
        case Type::Page:
            parent = _Bottom.Get();
            break;
        case Type::ToolBar:
            parent = prototype->IsBg ? _Bg.Get() : _Middle.Get();
            break;
        case Type::Pop:
        case Type::Tip:
            parent = _Top.Get();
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
    switch (screen->Type) {
        case Type::Page:
        case Type::ToolBar:
            _UIMainDic[name] = screen;
            break;
        case Type::Pop:
            _UIPopDic[name].emplace_back(screen);
            break;
        case Type::AdditionalPop:
            _UIAddPopDic[name] = screen;
            break;
        case Type::Tip:
            _UITipDic[name].emplace_back(screen);
            break;
    }
    screen->OnInit(name);
    return screen;
}

// The first instance not on screen; when every one is on screen (or still hiding), one more copy.
RUIBase* RUIManager::FreeInstance(UINameEnum name, std::vector<engine::Ref<RUIBase>>& list) {
    for (auto& ref : list)
        if (RUIBase* s = ref.Get(); s != nullptr && !s->isOnScreen) return s;
    if (CreateScreen(name) == nullptr) return nullptr;
    return list.back().Get();
}

void RUIManager::OpenUI(UINameEnum name, const UIData* data) {
    if (_refused.contains(name)) return;
    const bool known = _UIMainDic.contains(name) || _UIPopDic.contains(name) || _UIAddPopDic.contains(name) ||
                       _UITipDic.contains(name);
    if (!known && CreateScreen(name) == nullptr) return;

    if (auto it = _UIMainDic.find(name); it != _UIMainDic.end()) {
        RUIBase* screen = it->second.Get();
        if (screen == nullptr) return;
        if (screen->Type == Type::Page) {
            HideAll(*screen);
            AddPageToHistoryList(name);
            AutoCreateToolbar(*screen);
        }
        screen->OnShow(data);
        return;
    }
    if (auto it = _UIPopDic.find(name); it != _UIPopDic.end()) {
        RUIBase* screen = FreeInstance(name, it->second);
        if (screen == nullptr) return;
        PushUIToStack(*screen);
        screen->OnShow(data);
        return;
    }
    if (auto it = _UIAddPopDic.find(name); it != _UIAddPopDic.end()) {
        if (RUIBase* screen = it->second.Get(); screen != nullptr) screen->OnShow(data);
        return;
    }
    if (auto it = _UITipDic.find(name); it != _UITipDic.end()) {
        if (RUIBase* screen = FreeInstance(name, it->second); screen != nullptr) screen->OnShow(data);
    }
}

void RUIManager::CloseUI(UINameEnum name) {
    if (auto it = _UIAddPopDic.find(name); it != _UIAddPopDic.end()) {
        if (RUIBase* screen = it->second.Get(); screen != nullptr) screen->OnHide(true);
        return;
    }
    if (_UIPopDic.contains(name) && !_PopUIStack.empty()) {
        RUIBase* top = _PopUIStack.back().Get();
        if (top != nullptr) top->OnHide(true);
        PopUIFromStack(top == nullptr || top->AnimType != UIAnimTypeEnum::None);
    }
}

void RUIManager::CloseTopPopWindow() {
    if (!UI_Config.isUseMaskCloseUI || _PopUIStack.empty()) return;
    if (RUIBase* top = _PopUIStack.back().Get(); top != nullptr) CloseUI(top->Name);
}

void RUIManager::ForEachPageAndToolbar(const std::function<void(RUIBase&)>& visit) {
    for (auto& [name, ref] : _UIMainDic)
        if (RUIBase* s = ref.Get(); s != nullptr) visit(*s);
}

void RUIManager::HideAll(RUIBase& page) {
    ForEachPageAndToolbar([&page](RUIBase& s) {
        if (!s.isOnScreen) return;
        if (s.Type == Type::Page && &s != &page) s.OnHide(true);
        if (s.Type == Type::ToolBar && !Contains(page.IncludeToolbar, s.Name)) s.OnHide(true);
    });
    HidePopUpsAndTips();
}

// Every pop-up, and every tip that hides on a page change, without animation; the stack emptied and
// the mask off.
void RUIManager::HidePopUpsAndTips() {
    for (auto& [name, list] : _UIPopDic)
        for (auto& ref : list)
            if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen) s->OnHide(false);
    for (auto& [name, list] : _UITipDic)
        for (auto& ref : list)
            if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen && s->ShouldHideOnPageChanged)
                s->OnHide(false);
    _PopUIStack.clear();
    if (auto* mask = _BgMask.Get(); mask != nullptr) mask->SetActive(false);
}

void RUIManager::AutoCreateToolbar(RUIBase& page) {
    const std::vector<UINameEnum> toolbars = page.IncludeToolbar;
    for (UINameEnum t : toolbars)
        OpenUI(t, nullptr);
}

void RUIManager::AddPageToHistoryList(UINameEnum name) {
    if (auto it = std::find(_HistoryPageList.begin(), _HistoryPageList.end(), name);
        it != _HistoryPageList.end()) {
        _HistoryPageList.erase(it);
    } else if (_HistoryPageList.size() > 3) {
        _HistoryPageList.erase(_HistoryPageList.begin());
    }
    _HistoryPageList.push_back(name);
}

void RUIManager::PushUIToStack(RUIBase& popup) {
    if (engine::SceneObject* mask = _BgMask.Get(); mask != nullptr) {
        mask->GetTransform().SetAsLastSibling();
        popup.GetTransform().SetAsLastSibling();
        if (auto* image = mask->GetComponent<engine::Image>(); image != nullptr) {
            image->SetColor(UI_Config.MaskColor);
            engine::Tweens::Kill(*image);
        }
        mask->SetActive(true);
    }
    if (_PopUIStack.empty()) {
        ForEachPageAndToolbar([](RUIBase& s) {
            if (s.isOnScreen) s.Freeze();
        });
    } else if (RUIBase* top = _PopUIStack.back().Get(); top != nullptr) {
        top->Freeze();
    }
    _PopUIStack.emplace_back(&popup);
}

void RUIManager::PopUIFromStack(bool hasAnim) {
    if (_PopUIStack.empty()) return;
    _PopUIStack.pop_back();
    engine::SceneObject* mask = _BgMask.Get();
    if (!_PopUIStack.empty()) {
        RUIBase* top = _PopUIStack.back().Get();
        if (top == nullptr) return;
        top->UnFreeze();
        if (mask != nullptr) mask->GetTransform().SetSiblingIndex(top->GetTransform().GetSiblingIndex());
        return;
    }
    if (mask != nullptr) {
        if (hasAnim) {
            if (auto* image = mask->GetComponent<engine::Image>(); image != nullptr)
                engine::UITweens::Fade(*image, 0.0f, UI_Config.UIAnimTime).SetUnscaled();
            engine::Ref<engine::SceneObject> maskRef(mask);
            auto timer = RTimerManager::AddTimer(
                UI_Config.UIAnimTime,
                [maskRef] {
                    if (engine::SceneObject* m = maskRef.Get(); m != nullptr && _PopUIStack.empty())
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
        if (s.isOnScreen && !s.IsHiding()) s.UnFreeze();
    });
}

void RUIManager::HideGameUI() {
    ForEachPageAndToolbar([](RUIBase& s) {
        if (s.isOnScreen) s.OnHide(true);
    });
    for (auto& [name, ref] : _UIAddPopDic)
        if (RUIBase* s = ref.Get(); s != nullptr && s->isOnScreen) s->OnHide(true);
    HidePopUpsAndTips();
}

// Tips, history, dialogs.

void RUIManager::OpenATips(UINameEnum name, const std::string& text) {
    const UIData data{{"T", text}};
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
    if (!withCD) data["CD"] = 0;
    OpenUI(UINameEnum::UIGuideTips, &data);
}

void RUIManager::ReturnLastPage() {
    if (_HistoryPageList.empty()) return;
    const UINameEnum newest = _HistoryPageList.back();
    OpenUI(newest, nullptr);
    if (auto it = std::find(_HistoryPageList.begin(), _HistoryPageList.end(), newest);
        it != _HistoryPageList.end())
        _HistoryPageList.erase(it);
}

RUIManager::UINameEnum RUIManager::GetCurrPageEnum() {
    return _HistoryPageList.empty() ? static_cast<UINameEnum>(-1) : _HistoryPageList.back();
}

void RUIManager::HideSensorDialogs() {
    for (UINameEnum name :
         {UINameEnum::UIStoreShopPop, UINameEnum::UINpcPanel, UINameEnum::UIStoreItemPop,
          UINameEnum::UIItemPickPop, UINameEnum::UISimpleItemPickPop, UINameEnum::UISelectItemPop}) {
        const RUIBase* screen = FindScreen(name);
        if (screen != nullptr && screen->isOnScreen) CloseUI(name);
    }
}

bool RUIManager::IsBlockMovement() {
    if (CurrentSceneForBlocking != kNorStoreMap) return false;
    const RUIBase* select = FindScreen(UINameEnum::UISelectItemPop);
    return select != nullptr && select->isOnScreen;
}

// World text pop-ups.

engine::TextMesh* RUIManager::SpawnPopup(std::int32_t id, const std::string& info, engine::Vector3 pos,
                                         std::int32_t fontSize, const std::string& style) {
    // No parent: the position and the rotation (none) are world values, the scale 1.
    engine::SceneObject* go =
        RSpawnPool::Spawn(style, nullptr, true, engine::Vector3(pos.x, kPopupHeight, pos.z));
    if (go == nullptr) {
        engine::Log::Warning(engine::Format("RUIManager: the text pop-up {0} could not be spawned", style));
        return nullptr;
    }
    engine::Transform& root = go->GetTransform();
    engine::TextMesh* text =
        root.ChildCount() > 0 ? root.GetChild(0)->GetObject().GetComponent<engine::TextMesh>() : nullptr;
    if (text == nullptr) {
        engine::Log::Error(
            engine::Format("RUIManager: the first child of the text pop-up {0} has no text", style));
        RSpawnPool::Despawn(go);
        return nullptr;
    }
    text->SetText(info);
    text->SetFontSize(static_cast<float>(fontSize));
    _Popups[id] = text;
    return text;
}

std::int32_t RUIManager::ShowPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                   const std::string& style) {
    const std::int32_t id = _CurPopupId++;
    engine::TextMesh* text = SpawnPopup(id, info, pos, fontSize, style);
    if (text == nullptr) return id;
    engine::Transform& t = *text->GetTransform().GetParent();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::TransformTweens::Scale(t, 1.2f, 0.2f))
        .Join(engine::TransformTweens::MoveY(t, t.GetPosition().y + 1.0f, 0.2f))
        .Append(engine::TransformTweens::Scale(t, 1.0f, 0.2f))
        .AppendInterval(1.0f);
    seq.SetTarget(t).OnComplete([id] { EndPopup(id); });
    _PopupSeqs[id] = seq;
    return id;
}

std::int32_t RUIManager::ShowFlyPopup(const std::string& info, engine::Vector3 pos, std::int32_t fontSize,
                                      engine::Vector3 dir, const std::string& style) {
    const std::int32_t id = _CurPopupId++;
    engine::TextMesh* text = SpawnPopup(id, info, pos, fontSize, style);
    if (text == nullptr) return id;
    engine::Transform& t = *text->GetTransform().GetParent();
    const engine::Vector3 start = t.GetPosition();
    engine::Vector3 d = dir;
    d.x += engine::Random::Range(-0.5f, 0.5f);
    d.z += engine::Random::Range(-0.5f, 0.5f);
    d = engine::SafeNormalize(d) * engine::Random::Range(1.5f, 3.0f);
    engine::Vector3 end = start + d;
    end.y -= 2.0f;
    const float h = engine::Random::Range(1.0f, 2.0f);
    std::vector<engine::Vector3> path;
    for (const float share : {0.12f, 0.23f, 0.31f, 0.36f, 0.44f, 0.53f, 0.63f, 0.74f, 0.86f, 1.0f})
        path.push_back(Parabola(start, end, h, share));
    engine::Sequence seq = engine::Tweens::NewSequence();
    engine::Tween shrink = engine::TransformTweens::Scale(t, 0.0f, 1.0f);
    shrink.SetEase(engine::Ease::InSine);
    engine::Tween walk =
        engine::TransformTweens::Path(t, std::move(path), 1.0f, {engine::PathType::Linear, 10, {}});
    walk.SetEase(engine::Ease::Linear);
    seq.Append(shrink).Join(walk);
    seq.SetTarget(t).OnComplete([id] { EndPopup(id); });
    _PopupSeqs[id] = seq;
    return id;
}

engine::TextMesh* RUIManager::LivePopup(std::int32_t id) {
    const auto it = _Popups.find(id);
    if (it == _Popups.end()) return nullptr;
    if (engine::TextMesh* text = it->second.Get(); text != nullptr) return text;
    // Destroyed with its scene: its sequence went with it.
    _Popups.erase(it);
    _PopupSeqs.erase(id);
    return nullptr;
}

void RUIManager::EndPopup(std::int32_t id) {
    engine::TextMesh* text = LivePopup(id);
    _Popups.erase(id);
    _PopupSeqs.erase(id);
    if (text != nullptr) RSpawnPool::Despawn(&text->GetTransform().GetParent()->GetObject());
}

void RUIManager::UpdatePopup(std::int32_t id, const std::string& info, engine::Vector3 pos) {
    engine::TextMesh* text = LivePopup(id);
    if (text == nullptr) return;
    engine::Transform& t = *text->GetTransform().GetParent();
    t.SetPosition(engine::Vector3(pos.x, kPopupHeight, pos.z));
    t.SetLocalScale(engine::Vector3(1.0f));
    text->SetText(info);
    if (auto seq = _PopupSeqs.find(id); seq != _PopupSeqs.end()) seq->second.Restart();
}

void RUIManager::RemovePopup(std::int32_t id) {
    if (LivePopup(id) == nullptr) return;
    if (auto seq = _PopupSeqs.find(id); seq != _PopupSeqs.end()) seq->second.Kill();
    EndPopup(id);
}

bool RUIManager::IsPopupExists(std::int32_t id) {
    return LivePopup(id) != nullptr;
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
        each->main.useUnscaledTime = true;
        auto* adapter = each->GetComponent<engine::UIParticle>();
        if (adapter == nullptr) adapter = each->GetObject().AddComponent<engine::UIParticle>();
        adapter->scale = 1.0f;
    }
    return system;
}

// Coordinates and helpers.

engine::Vector2 RUIManager::WorldToUIPosition(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* root = CanvasRT();
    if (camera == nullptr || root == nullptr) return _TempV2;
    const engine::Vector3 v = camera->WorldToViewportPoint(world);
    const engine::Vector2 size = root->GetRect().size;
    _TempV2 = engine::Vector2(v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f);
    return _TempV2;
}

engine::Vector3 RUIManager::UIToWorldPosition(engine::Vector2 screen) {
    if (engine::RectTransform* root = CanvasRT(); root != nullptr)
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*root, screen, _TempV3);
    return _TempV3;
}

void RUIManager::AutoSetUILayer(engine::RectTransform* rect, engine::RectTransform* parent) {
    if (rect == nullptr) return;
    engine::Transform& t = rect->GetTransform();
    if (parent != nullptr) t.SetParent(&parent->GetTransform(), false);
    t.SetLocalScale(engine::Vector3(1.0f));
    t.SetLocalPosition(engine::Vector3(0.0f));
    rect->Stretch();
}

std::vector<engine::SceneObject*> RUIManager::UIChild(engine::SceneObject* father) {
    std::vector<engine::SceneObject*> out;
    if (father == nullptr) return out;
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
    AutoSetUILayer(rect, trans != nullptr ? engine::RectTransform::Of(trans->GetObject()) : nullptr);
    rect->GetObject().AddComponent<engine::CanvasGroup>();
    for (const char* child : {"Panel", "bangFitPanel"}) {
        engine::RectTransform* c = engine::RectTransform::Create(child, &rect->GetTransform());
        AutoSetUILayer(c, rect);
    }
    return &rect->GetObject();
}

void RUIManager::EnableUIInput(bool flag) {
    if (engine::EventSystem* events = _EventSystem.Get(); events != nullptr) events->SetEnabled(flag);
}

STONETOWER_COMPONENT(RUIManager, c) {
    (void)c;
}

}  // namespace Ruvan
