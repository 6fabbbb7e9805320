#pragma once

#include "framework/singletons/RInstanceSerializedMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

// The asset manager. For now it holds the audio flag of the start-up and its status listener; the
// bundle loading arrives with the asset bundles.
class RAssetManager : public RInstanceSerializedMono<RAssetManager> {
  public:
    // Set by the game manager's audio start-up once the audio manager has been made.
    inline static bool IsAudioReady = false;

    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);
};

}  // namespace Ruvan
