#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "framework/ui/RUIBase.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "tests/support/TestContent.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/events/GameEventManager.h"

namespace unit_test {

// What the probe units were asked to do, in order: "NAME update", "NAME dead", "NAME fixed".
std::vector<std::string>& ProbeLog();

// A unit that notes the unit manager's calls and can act once inside its next update.
class ProbeUnit : public Ruvan::RNPC {
  public:
    void RUnitUpdate() override;
    void RDeadUnitUpdate() override;
    void RUnitFixedUpdate() override;

    std::string label;
    std::function<void()> onNextUpdate;
};

// The game's content with two probe units (90001 plain, 90002 a boss of health 50), a run set up
// by the unit manager's listener as at (GameLoading, Stay), the HUD page and toolbar open, the game
// events of the tables and analytics consent given, recorded in memory.
class BattleFixture : public RegistryFixture {
  protected:
    static constexpr int kProbe = 90001;
    static constexpr int kBossProbe = 90002;
    static constexpr float kDt = 0.02f;

    void SetUp() override;

    // A run as its set-up leaves it, in the first store.
    void SetUpRun();
    // In battle, as the store's exit portal leaves it: status Gaming, a wave under way.
    void EnterBattle(int wave = 1, int waves = 3);

    ProbeUnit* Probe(Clan clan, const std::string& label, int type = kProbe);
    Ruvan::RPlayer* Hero();
    Ruvan::StoneTower* Tower();

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Runtime().Step(kDt);
    }
    // The names of the events recorded, in order.
    std::vector<std::string> EventNames() const;
    int CountEvents(const std::string& name) const;
    // Whether that pop-up is on screen, and how often it is on the pop-up stack.
    static bool IsShown(Ruvan::RUIManager::UINameEnum name);
    static int OnStack(Ruvan::RUIManager::UINameEnum name);

    std::optional<testing_support::TestContent> content_;
    std::shared_ptr<engine::AnalyticsRecordingSink> events_;
    Ruvan::GameEventManager* gameEvents_ = nullptr;
};

}  // namespace unit_test
