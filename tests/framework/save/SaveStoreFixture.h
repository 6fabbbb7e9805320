#pragma once

#include <functional>

#include "framework/data/RDataSaver.h"
#include "framework/save/RDataConfig.h"
#include "framework/save/RLocalClock.h"
#include "framework/timers/RTimerManager.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// A fresh save store on a fresh data folder, frame timers running, and a local clock the test sets.
class SaveStoreFixture : public EngineFixture {
  protected:
    SaveStoreFixture() {
        Ruvan::RDataSaver::ResetStatics();
        Ruvan::RTimerManager::ResetStatics();
        Ruvan::RTimerManager::Instance();
        Ruvan::RLocalClock::SetSource([this] { return now_; });
    }
    ~SaveStoreFixture() override {
        Ruvan::RLocalClock::SetSource(nullptr);
        Ruvan::RDataSaver::ResetStatics();
        Ruvan::RTimerManager::ResetStatics();
    }

    // A configuration of one key of each kind asked for, all under DataKeyEnum::None.
    static std::shared_ptr<Ruvan::RDataConfig> Config(const std::function<void(Ruvan::RDataConfig&)>& fill) {
        auto config = std::make_shared<Ruvan::RDataConfig>();
        fill(*config);
        return config;
    }

    Ruvan::RDateTime now_ = Ruvan::RDateTimeText::Make(2024, 3, 10, 9, 0, 0);
};

}  // namespace testing_support
