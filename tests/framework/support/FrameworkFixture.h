#pragma once

#include "engine/audio/AudioManager.h"
#include "framework/singletons/RManagerRegistry.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The engine fixture plus every manager's state as a new process has it (RManagerRegistry), before
// the test and again after its runtime is gone.
class FrameworkFixture : public EngineFixture {
  protected:
    FrameworkFixture() { ResetFramework(); }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetFramework();
    }

    static void ResetFramework() {
        Ruvan::RManagerRegistry::ResetAll();
        engine::AudioManager::SetBackend(nullptr);
    }
};

}  // namespace testing_support
