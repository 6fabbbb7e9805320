#pragma once

#include <functional>

#include "framework/data/RDataSaver.h"
#include "framework/save/RDataConfig.h"
#include "framework/save/RLocalClock.h"
#include "framework/timers/RTimerManager.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace testing_support {

// A fresh save store on a fresh data folder, frame timers running, and a local clock the test sets.
class SaveStoreFixture : public FrameworkFixture {
  protected:
    SaveStoreFixture() { Start(); }

    // Every manager as a new process has it (the store closed), then the frame timers and the
    // test's clock again.
    void Restart() {
        ResetFramework();
        Start();
    }

    // A configuration of one key of each kind asked for, all under DataKeyEnum::None.
    static std::shared_ptr<Ruvan::RDataConfig> Config(const std::function<void(Ruvan::RDataConfig&)>& fill) {
        auto config = std::make_shared<Ruvan::RDataConfig>();
        fill(*config);
        return config;
    }

    Ruvan::RDateTime now_ = Ruvan::RDateTimeText::Make(2024, 3, 10, 9, 0, 0);

  private:
    void Start() {
        Ruvan::RTimerManager::Instance();
        Ruvan::RLocalClock::SetSource([this] { return now_; });
    }
};

}  // namespace testing_support
