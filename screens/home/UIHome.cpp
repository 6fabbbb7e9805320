#include "screens/home/UIHome.h"

#include "engine/services/Preferences.h"
#include "framework/status/RGameManager.h"

namespace Ruvan {

bool UIHome::HasPrivacyConsent() {
    return engine::Preferences::GetInt(kPrivacyPreference) == 1;
}

void UIHome::StartNewGame() {
    RGameManager::ChangeStatus(GameStatusEnum::GameLoading, kStartDelay, GameStatusEnum::None);
}

}  // namespace Ruvan
