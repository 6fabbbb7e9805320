#pragma once

namespace Ruvan {

// The home screen. So far its new-game path and the preference its privacy consent is kept in; the
// screen itself (its buttons, the continue path, the privacy pop-up and the account gate) comes
// with the home screen.
class UIHome {
  public:
    // 1 once the player has consented to the privacy policy; analytics record nothing before.
    static constexpr const char* kPrivacyPreference = "privacy_state";
    // The run is asked for this long after the choice.
    static constexpr float kStartDelay = 2.0f;

    static bool HasPrivacyConsent();
    // A new game: GameLoading after kStartDelay.
    static void StartNewGame();
};

}  // namespace Ruvan
