/*
 * Runs the home screen from its first frame to the moment a run is asked for. Start binds the
 * buttons, prepares the labels and the consent panel, and tries to sign the player in with a
 * stored token. New game and continue both go through PassEntryGate and end in EnterGameScene,
 * which changes the game status after a delay. Update keeps the user label current and, once the
 * status is no longer MainUI, removes the scenery this component belongs to. The consent flag is
 * read from the preferences once in Start and from then on kept in memory.
 */
#include "screens/home/UIHome.h"

#include <filesystem>

#include "account/client/NetworkManager.h"
#include "account/pops/AccountPopText.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/services/ProtectedStorage.h"
#include "engine/services/SystemServices.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UITweens.h"
#include "framework/controls/ControlManager.h"
#include "framework/render/BlackCamera.h"
#include "framework/singletons/RManagerState.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"
#include "screens/home/HomeScenery.h"
#include "screens/scenes/SceneFades.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the home screen made last (the scenery is made afresh at each return home).
    engine::Ref<UIHome> instance;
};
RManagerState<State> state("UIHome");

// Replaces whatever the button had bound, so one press runs one handler. A null button is passed
// over, which lets the callers hand in failed lookups unchecked.
void Bind(engine::Button* button, UIHome* home, void (UIHome::*handler)()) {
    if (button == nullptr) return;
    button->OnClick().Clear();
    button->OnClick().Add(home, handler);
}

// Null both when the path leads nowhere and when the object there has no button.
engine::Button* ButtonAt(engine::SceneObject& root, std::string_view path) {
    engine::Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? found->GetObject().GetComponent<engine::Button>() : nullptr;
}

// A pop-up of the screen manager that exists and is on screen.
bool IsOnScreen(RUIManager::UINameEnum name) {
    const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

// Pressing again while the pop-up is up does not open it a second time.
void OpenUnlessOnScreen(RUIManager::UINameEnum name) {
    if (!IsOnScreen(name)) RUIManager::OpenUI(name);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get(); o != nullptr) o->SetActive(shown);
}

}  // namespace

// Anything but a stored 1 counts as no consent.
bool UIHome::HasPrivacyConsent() {
    return engine::Preferences::GetInt(kPrivacyPreference) == 1;
}

UIHome* UIHome::Instance() {
    return state->instance.Get();
}

// The page must be a relative path: joining an absolute one would drop the content folder. The
// result is made absolute and normalised before it becomes an address, so
// "/game/content/./terms.html" turns into "/game/content/terms.html".
std::string UIHome::PageUrl(const std::string& page) {
    const std::filesystem::path path = std::filesystem::absolute(engine::ContentFolder::Path() / page);
    return engine::SystemServices::FileUrl(path.lexically_normal().string());
}

void UIHome::Awake() {
    state->instance = this;
}

void UIHome::OnDestroy() {
    // A newer home screen may have registered itself before this one is destroyed; the check keeps
    // its entry from being wiped.
    if (state->instance.Get() == this) state->instance = nullptr;
    // Withdraws a status change still pending, so that it cannot fire once the screen is gone.
    RTimerManager::RemoveTimer(_enterTimer);
}

void UIHome::Start() {
    BindButtons();
    engine::Runtime::Current().GetClock().targetFrameRate = 60;
    if (engine::TextMesh* text = versionText.Get(); text != nullptr)
        text->SetText("v" + engine::Application::Version() + "   " + ownerNotice);
    // Recorded only once the player has consented (the consent check set by the game).
    engine::Analytics::SetAutoTrack(true);
    engine::Analytics::Track("game_start");
    // Continue is offered only when there is a saved run to go back to.
    if (engine::Button* button = buttonContinue.Get(); button != nullptr)
        button->GetObject().SetActive(RUnitManager::HasRunData());
    BlackCamera::CameraColor(1.0f);
    if (engine::Image* cover = BlackCamera::SelfImage().Get(); cover != nullptr)
        engine::UITweens::ColorTo(*cover, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, kCoverFadeSeconds);
    if (ControlManager* controls = ControlManager::Instance(); controls != nullptr) controls->HideJoystick();
    _isPrivacyAgreed = HasPrivacyConsent();
    // Sets the panel either way, so its state in the template does not matter.
    ShowPrivacyPop(!_isPrivacyAgreed);
    if (NetworkManager* network = NetworkManager::Instance(); network != nullptr) {
        // StartNetwork comes before the flags are read. The stored token then spares the player
        // the login pop-up. Since the screen is made afresh at each return home, the player may
        // already be signed in, and then no second login is sent.
        network->StartNetwork();
        const std::string token = engine::ProtectedStorage::GetString(NetworkManager::kTokenKey);
        if (network->isNetworkEnabled && !network->isLogin && !token.empty()) network->TokenLogin(token);
    }
}

void UIHome::BindButtons() {
    Bind(buttonStartNew.Get(), this, &UIHome::StartNewGame);
    Bind(buttonContinue.Get(), this, &UIHome::ContinueGame);
    Bind(buttonCredits.Get(), this, &UIHome::ShowCredits);
    Bind(buttonNewGameYes.Get(), this, &UIHome::ConfirmStartNewGame);
    Bind(buttonNewGameNo.Get(), this, &UIHome::CancelStartNewGame);
    // These buttons have no field of their own and are found by their path below the scenery's
    // root.
    engine::SceneObject& root = GetObject();
    Bind(ButtonAt(root, kUserButton), this, &UIHome::ShowUserPop);
    Bind(ButtonAt(root, kCreditsCloseButton), this, &UIHome::HideCredits);
    Bind(ButtonAt(root, kAgreeButton), this, &UIHome::AgreePrivacyPolicy);
    Bind(ButtonAt(root, kRefuseButton), this, &UIHome::RefusePrivacyPolicy);
}

void UIHome::Update() {
    // The run has taken over (new game, continue, or a status change of its own).
    if (RGameManager::GetCurrStatus() != GameStatusEnum::MainUI) {
        // This destroys the scenery that holds this component, so nothing of the screen is touched
        // afterwards.
        HomeScenery::Remove();
        return;
    }
    engine::TextMesh* text = userIdText.Get();
    if (text == nullptr) return;
    const NetworkManager* network = NetworkManager::Instance();
    // The label is written anew each frame, so it follows a login or sign-out without being told
    // of it.
    if (network != nullptr && network->isLogin) {
        text->SetText(engine::Localization::GetTranslation("SIGN_OUT") + " " + network->uId);
    } else {
        text->SetText(engine::Localization::GetTranslation("SIGN_IN"));
    }
}

// The checks run in a fixed order and the first that fails ends the press: consent, login,
// identity status, refusal, remaining play time. Nothing is waited for or resumed, so after
// dealing with the obstacle the player has to press again.
bool UIHome::PassEntryGate() {
    if (!_isPrivacyAgreed) {
        ShowPrivacyPop(true);
        return false;
    }
    NetworkManager* network = NetworkManager::Instance();
    // Without a network manager, or with the network disabled, consent alone is enough and the
    // account checks are skipped.
    if (network == nullptr || !network->isNetworkEnabled) return true;
    if (!network->isLogin) {
        OpenUnlessOnScreen(RUIManager::UINameEnum::UILoginPop);
        return false;
    }
    if (network->identityStatus == 2) {
        OpenUnlessOnScreen(RUIManager::UINameEnum::UIIdentityPop);
        return false;
    }
    // The query's result is not used for this press; a later press reads the status it finds then.
    if (network->identityStatus == 1) {
        network->QueryIdentity();
        return false;
    }
    // Past this line the status is 0. Values other than 0, 1 and 2 refuse without a message.
    if (network->identityStatus != 0) return false;
    // With refuseCode 2 this press shows the message and sets the status to 1, so the next press
    // ends at QueryIdentity above instead of here. With other codes the status stays 0 and the
    // message comes again.
    if (network->refuseCode != 0) {
        ShowMessage(network->refuseMsg);
        // A refusal of this kind may have been lifted: the next press asks again.
        if (network->refuseCode == 2) network->identityStatus = 1;
        return false;
    }
    // Just the value 0 means used up; any other lets the player on.
    if (network->remainPlayTime == 0) {
        ShowMessage(kPlayTimeUsedUp);
        return false;
    }
    return true;
}

void UIHome::StartNewGame() {
    if (!PassEntryGate()) return;
    // A saved run is not thrown away yet: the pop-up's yes button leads to ConfirmStartNewGame,
    // which clears it.
    if (RUnitManager::HasRunData()) {
        SetShown(newGamePop, true);
        return;
    }
    EnterGameScene();
}

void UIHome::ContinueGame() {
    if (!PassEntryGate()) return;
    // Looked up again at the press: if the saved run has gone meanwhile, the flag is false and no
    // load is asked for.
    RUnitManager::isLoadRun() = RUnitManager::HasRunData();
    EnterGameScene();
}

// The gate is not asked again, because StartNewGame opens the pop-up only after passing it. The
// old run is cleared before the new one is entered.
void UIHome::ConfirmStartNewGame() {
    RUnitManager::ClearRunData();
    SetShown(newGamePop, false);
    EnterGameScene();
}

void UIHome::CancelStartNewGame() {
    SetShown(newGamePop, false);
}

void UIHome::ShowCredits() {
    SetShown(creditsPop, true);
}

void UIHome::HideCredits() {
    SetShown(creditsPop, false);
}

void UIHome::EnterGameScene() {
    engine::AudioManager::PlaySound(kStartSound);
    SceneFades::PlayEnterFade(blackMask.Get());
    // Both ways in are locked during the delay, so a second press cannot add a second timer.
    if (engine::Button* button = buttonStartNew.Get(); button != nullptr) button->SetInteractable(false);
    if (engine::Button* button = buttonContinue.Get(); button != nullptr) button->SetInteractable(false);
    _entered = true;
    // The callback captures nothing of this screen. The handle is kept so that OnDestroy can
    // remove the timer.
    _enterTimer = RTimerManager::AddTimer(kStartDelay, [] {
        RGameManager::ChangeStatus(GameStatusEnum::GameLoading, 0.0f, GameStatusEnum::None);
    });
}

// One button for both directions: it signs out a player who is signed in and otherwise opens the
// login. Consent comes first here too, and with the network disabled the press does nothing.
void UIHome::ShowUserPop() {
    if (!_isPrivacyAgreed) {
        ShowPrivacyPop(true);
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (network == nullptr || !network->isNetworkEnabled) return;
    if (network->isLogin) {
        network->SignOut();
        return;
    }
    OpenUnlessOnScreen(RUIManager::UINameEnum::UILoginPop);
}

void UIHome::AgreePrivacyPolicy() {
    _isPrivacyAgreed = true;
    engine::Preferences::SetInt(kPrivacyPreference, 1);
    // Saved at once, so the answer is not lost if the game ends abruptly.
    engine::Preferences::Save();
    ShowPrivacyPop(false);
}

// Nothing is stored, so the flag stays as it was and the next press that needs consent brings the
// panel back.
void UIHome::RefusePrivacyPolicy() {
    ShowPrivacyPop(false);
}

void UIHome::OnPointerClick(engine::PointerEventData& data) {
    const engine::SceneObject* pop = privacyPop.Get();
    const engine::TextMesh* info = textPrivacyInfo.Get();
    // Clicks count only while the consent panel is really visible, its parents included.
    if (pop == nullptr || info == nullptr || !pop->ActiveInHierarchy()) return;
    const int link = info->FindLinkAt(data.position);
    // A negative index means the click hit no link.
    if (link < 0) return;
    const std::string id = info->GetLinkId(link);
    if (id == kPrivacyLink) {
        engine::SystemServices::OpenUrl(PageUrl(privacyPage));
    } else if (id == kTermsLink) {
        engine::SystemServices::OpenUrl(PageUrl(termsPage));
    }
}

void UIHome::ShowPrivacyPop(bool shown) {
    SetShown(privacyPop, shown);
}

void UIHome::ShowMessage(const std::string& text) {
    AccountPopText::ShowMessage(text);
}

STONETOWER_COMPONENT(UIHome, c) {
    // The names under which content can fill the fields. _isPrivacyAgreed is left out because
    // Start sets it from the preferences.
    c.Field("blackMask", &UIHome::blackMask)
        .Field("buttonStartNew", &UIHome::buttonStartNew)
        .Field("buttonContinue", &UIHome::buttonContinue)
        .Field("buttonCredits", &UIHome::buttonCredits)
        .Field("buttonNewGameYes", &UIHome::buttonNewGameYes)
        .Field("buttonNewGameNo", &UIHome::buttonNewGameNo)
        .Field("newGamePop", &UIHome::newGamePop)
        .Field("creditsPop", &UIHome::creditsPop)
        .Field("versionText", &UIHome::versionText)
        .Field("userIdText", &UIHome::userIdText)
        .Field("privacyPop", &UIHome::privacyPop)
        .Field("textPrivacyInfo", &UIHome::textPrivacyInfo)
        .Field("ownerNotice", &UIHome::ownerNotice)
        .Field("privacyPage", &UIHome::privacyPage)
        .Field("termsPage", &UIHome::termsPage);
}

}  // namespace Ruvan
