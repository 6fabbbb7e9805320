/*
 * Reports the milestones of a run as named analytics events: its start, its resumption, a beaten
 * level, a failure and a win. Each report gathers its properties from the unit manager's run state
 * and the stored preferences, then passes them to one sender that drops them when tracking is off.
 * Nothing is kept here, so a report must be made before the counters and timers it reads are
 * reset.
 */
#include "units/manager/RunAnalytics.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using M = RUnitManager;
using Properties = std::vector<engine::Analytics::Property>;

// The properties are already built when the switch is checked, so their reads happen even with
// tracking off.
void Send(const char* name, Properties properties) {
    if (!M::_isTrackingEnabled()) return;
    engine::Analytics::Track(name, std::move(properties));
}

std::int64_t Pref(const char* key) {
    return engine::Preferences::GetInt(key);
}

// Level 3 with a NewGamePlusCount of 2 gives 203.
std::int64_t LevelIndex() {
    return M::ThisLevelNum() + 100 * M::NewGamePlusCount();
}

}  // namespace

// Rounds up: from 10.0 to 12.3 gives 3. The argument is a start time on the engine clock, not a
// duration.
std::int64_t RunAnalytics::SecondsSince(float since) {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(engine::Time::GetTime()) - since));
}

void RunAnalytics::RunStart() {
    Send("RUN_START", {{"FLOW_LEVEL", Pref("FlowLevel")},
                       {"CONTROL_MODE", Pref("controlMode")},
                       {"AIMING_MODE", Pref("aimingMode")},
                       {"MUSIC", Pref("Music")},
                       {"SOUND", Pref("Sound")}});
}

void RunAnalytics::LoadRun() {
    // Unlike LevelIndex this packs the wave in too: count 1, level 3, wave 2 gives 1032.
    Send("LOAD_RUN",
         {{"LEVEL_INDEX", 1000 * M::NewGamePlusCount() + 10 * M::ThisLevelNum() + M::ThisWaveNum()},
          {"FLOW_LEVEL", Pref("FlowLevel")}});
}

void RunAnalytics::BeatLevel() {
    Send("BEAT_LEVEL", {{"LEVEL_INDEX", LevelIndex()},
                        {"TIME_USED", SecondsSince(M::levelTimer())},
                        {"COIN_COUNT", M::CoinCount()},
                        {"KILL_COUNT", M::KillCount()},
                        {"LOAD_COUNT", M::LoadRunCount()},
                        {"FLOW_LEVEL", Pref("FlowLevel")}});
}

// The time covers the whole run, whereas BeatLevel measures from levelTimer.
void RunAnalytics::FailGame(std::int64_t failType) {
    Send("FAIL_GAME", {{"FAIL_TYPE", failType},
                       {"LEVEL_INDEX", LevelIndex()},
                       {"WAVE_INDEX", M::ThisWaveNum()},
                       {"TIME_USED", SecondsSince(M::runTimer())},
                       {"COIN_COUNT", M::CoinCount()},
                       {"KILL_COUNT", M::KillCount()},
                       {"LOAD_COUNT", M::LoadRunCount()},
                       {"KILLER_TYPE", M::KillerUnitType()},
                       {"FLOW_LEVEL", Pref("FlowLevel")}});
}

void RunAnalytics::BeatGame() {
    Send("BEAT_GAME", {{"NGP", M::NewGamePlusCount()},
                       {"TIME_USED", SecondsSince(M::runTimer())},
                       {"COIN_COUNT", M::CoinCount()},
                       {"KILL_COUNT", M::KillCount()},
                       {"LOAD_COUNT", M::LoadRunCount()},
                       {"FLOW_LEVEL", Pref("FlowLevel")}});
}

}  // namespace Ruvan
