#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

class RTimer;

// The home screen of the game scene: version label, new game, continue, credits, the new-game
// confirmation, the privacy-consent panel with its two links, and the user button. Before a run
// starts, its gate asks for consent and passes the player through the account client; then the
// run is asked for 2 s later. A component of the home scenery, whose buttons call its operations.
class UIHome : public engine::Component, public engine::IPointerClickHandler {
  public:
    // 1 once the player has consented to the privacy policy; analytics record nothing before.
    static constexpr const char* kPrivacyPreference = "privacy_state";
    // The run is asked for this long after the choice, on game time.
    static constexpr float kStartDelay = 2.0f;
    static constexpr float kCoverFadeSeconds = 0.5f;
    static constexpr const char* kPlayTimeUsedUp = "已达到游玩时间上限";
    // The consent text's link ids.
    static constexpr const char* kPrivacyLink = "PRIVACY";
    static constexpr const char* kTermsLink = "TOS";
    // The scenery's buttons that no field names, by path below its root.
    static constexpr const char* kUserButton = "ButtonUser";
    static constexpr const char* kCreditsCloseButton = "CreditsPop/ButtonClose";
    static constexpr const char* kAgreeButton = "PrivacyPop/Dialog/ButtonAgree";
    static constexpr const char* kRefuseButton = "PrivacyPop/Dialog/ButtonRefuse";
    static constexpr const char* kStartSound = "start_game";

    static bool HasPrivacyConsent();
    // The last home screen made; null when there is none.
    static UIHome* Instance();

    engine::Ref<engine::Image> blackMask;
    engine::Ref<engine::Button> buttonStartNew, buttonContinue, buttonCredits;
    engine::Ref<engine::Button> buttonNewGameYes, buttonNewGameNo;
    engine::Ref<engine::SceneObject> newGamePop, creditsPop, privacyPop;
    engine::Ref<engine::TextMesh> versionText, userIdText, textPrivacyInfo;
    bool _isPrivacyAgreed = false;
    // Content of the build: the notice after the version, and the two pages, relative to the
    // content folder.
    std::string ownerNotice;
    std::string privacyPage;
    std::string termsPage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    void StartNewGame();
    void ContinueGame();
    void ShowCredits();
    void HideCredits();
    void ConfirmStartNewGame();
    void CancelStartNewGame();
    void ShowUserPop();
    void AgreePrivacyPolicy();
    void RefusePrivacyPolicy();

    // The gate's first refusal, shown; true when the player may go on.
    bool PassEntryGate();
    void EnterGameScene();
    // Whether a game has been entered from this screen.
    bool HasEntered() const { return _entered; }

    // A page shipped in the content as the browser is given it: a file:// address, so it opens
    // offline.
    static std::string PageUrl(const std::string& page);

  private:
    void BindButtons();
    void ShowPrivacyPop(bool shown);
    static void ShowMessage(const std::string& text);

    bool _entered = false;
    std::shared_ptr<RTimer> _enterTimer;
};

}  // namespace Ruvan
