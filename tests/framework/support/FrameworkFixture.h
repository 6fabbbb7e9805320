#pragma once

#include "engine/audio/AudioManager.h"
#include "framework/assets/RAssetManager.h"
#include "framework/log/RDebugger.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The engine fixture plus the framework's static state as a new process has it, before the test and
// again after its runtime is gone.
class FrameworkFixture : public EngineFixture {
  protected:
    FrameworkFixture() { ResetFramework(); }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetFramework();
    }

    static void ResetFramework() {
        Ruvan::RGameManager::ResetStatics();
        Ruvan::RTimerManager::ResetStatics();
        Ruvan::RDebugger::ResetStatics();
        Ruvan::RAssetManager::ResetStatics();
        Ruvan::RSpawnPool::Clean();
        Ruvan::RUIManager::ResetStatics();
        engine::AudioManager::SetBackend(nullptr);
    }
};

}  // namespace testing_support
