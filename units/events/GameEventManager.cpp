/*
 * Holds the events of the game-event table with their done flags, answers questions about them and
 * saves the done ids. The first instance to wake becomes the shared one and has Load called when
 * the data tables are in; Load rebuilds the events, then marks those the status file lists.
 * SetDone changes memory only, so progress is kept only when Save follows, as in DoTutorial. The
 * events sit in a process-wide state and outlast the component.
 */
#include "units/events/GameEventManager.h"

#include <unordered_map>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"
#include "framework/ui/RUIManager.h"
#include "units/events/EventStatusClass.h"

namespace Ruvan {
namespace {

// Process-long: the events are read once, when the tables are filled.
struct State {
    engine::Ref<GameEventManager> _instance;
    // The event map, in table order.
    std::vector<GameEvent> _events;
    // Event id to position in _events. Positions stay valid because only Load changes the vector,
    // and it clears and refills both together.
    std::unordered_map<std::int32_t, std::size_t> _eventIndex;
};
RManagerState<State> state("GameEventManager");

}  // namespace

GameEventManager* GameEventManager::Instance() {
    return state->_instance.Get();
}

void GameEventManager::Awake() {
    // A second manager leaves before it subscribes, so the tables are not loaded into the shared
    // state twice.
    if (!engine::IsNull(state->_instance) && state->_instance.Get() != this) {
        engine::Destroy(&GetObject());
        return;
    }
    state->_instance = engine::Ref<GameEventManager>(this);
    RDataSaver::TablesLoadedAction().Add(this, &GameEventManager::Load);
}

void GameEventManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must leave the first manager's
    // instance and subscription alone.
    if (state->_instance.Get() != this) return;
    RDataSaver::TablesLoadedAction().Remove(this, &GameEventManager::Load);
    state->_instance.Reset();
}

const GameEvent* GameEventManager::Find(std::int32_t eid) const {
    const auto it = state->_eventIndex.find(eid);
    // The pointer goes into _events and is good only until the next Load, which clears the vector.
    return it == state->_eventIndex.end() ? nullptr : &state->_events[it->second];
}

bool GameEventManager::HasEvent(std::int32_t eid) const {
    return Find(eid) != nullptr;
}

bool GameEventManager::IsDone(std::int32_t eid) const {
    const GameEvent* event = Find(eid);
    return event != nullptr && event->IsDone;
}

void GameEventManager::SetDone(std::int32_t eid) {
    const auto it = state->_eventIndex.find(eid);
    if (it != state->_eventIndex.end()) state->_events[it->second].IsDone = true;
}

// An event without prerequisites is ready at once. Its own done flag is not looked at, so a done
// event can be ready too.
bool GameEventManager::IsReady(std::int32_t eid) const {
    const GameEvent* event = Find(eid);
    if (event == nullptr) return false;
    for (const std::int32_t pre : event->PreEvents) {
        if (!IsDone(pre)) return false;
    }
    return true;
}

// Does not ask whether the event is done already, so a caller that wants it shown once checks
// IsDone first.
void GameEventManager::DoTutorial(std::int32_t eid) {
    ShowTutorial(eid);
    SetDone(eid);
    Save();
}

void GameEventManager::Save() const {
    const std::string path = GetEventStatusPath();
    EventStatusClass record;
    for (const GameEvent& event : state->_events) {
        if (event.IsDone) record.Events.push_back(event.EventID);
    }
    // With nothing done an old file has to go: left in place, it would bring its ids back at the
    // next Load.
    if (record.Events.empty()) {
        if (engine::Files::Exists(path)) engine::Files::Delete(path);
        return;
    }
    // Replaced whole and at once, so a failed write leaves the earlier progress.
    engine::Files::Write(path, record.ToJson());
}

void GameEventManager::Load() {
    state->_events.clear();
    state->_eventIndex.clear();
    for (const RGameEventDataData& row : RDataSaver::RGameEventDataDic()) {
        GameEvent event{row.EventID, false, {}};
        for (const std::int32_t pre : row.PreEventList) {
            // Ids of zero or less are dropped: IsDone is false for an id without a row, so keeping
            // one would block the event for good.
            if (pre > 0) event.PreEvents.push_back(pre);
        }
        // Taken before the push, the size is the new event's position: 0 for the first row, 1 for
        // the second. For a repeated id emplace keeps the first row's position.
        state->_eventIndex.emplace(event.EventID, state->_events.size());
        state->_events.push_back(std::move(event));
    }

    const std::string path = GetEventStatusPath();
    const auto record = engine::Files::ReadRecord(path, "no game event counts as done",
                                                  [&path](std::string_view text, std::string& problem) {
                                                      auto read = EventStatusClass::FromJson(text, path);
                                                      if (!read) problem = "not {\"Events\": [ids]}";
                                                      return read;
                                                  });
    if (!record) return;
    for (const std::int32_t id : record->Events) {
        if (HasEvent(id)) {
            SetDone(id);
        } else {
            engine::Log::Warning(path + ": the event " + std::to_string(id) +
                                 " is not in the game-event table; skipped");
        }
    }
}

void GameEventManager::ShowTutorial(std::int32_t eid) const {
    using Name = RUIManager::UINameEnum;
    // The titled tips: title and text terms, shown translated.
    const auto tip = [](const char* title, const char* text) {
        UIData data;
        data["A"] = engine::Localization::GetTranslation(title);
        data["T"] = engine::Localization::GetTranslation(text);
        RUIManager::OpenUI(Name::UIGuideTips, &data);
    };
    switch (eid) {
        case TutorialJoystick:
            RUIManager::OpenUI(Name::UIGuideJoystick);
            break;
        case TutorialMeleeAttack:
            RUIManager::OpenUI(Name::UIGuideMeleeAttack);
            break;
        case TutorialActiveItem:
            RUIManager::OpenUI(Name::UIGuideActiveItem);
            break;
        case TutorialManaCrystal:
            RUIManager::OpenUI(Name::UIGuideManaCrystal);
            break;
        case TutorialChargedAttack:
            RUIManager::OpenUI(Name::UIGuideChargedAttack);
            break;
        case TutorialCoordMode:
            RUIManager::OpenUI(Name::UIGuideCoordMode);
            break;
        case TutorialUnequipMeleeWeapon:
            RUIManager::ShowTips("TIPS_UNEQUIP_MELEE_WEAPON", true);
            break;
        case TutorialCounterRanged:
            tip("COUNTER_RANGED", "COUNTER_RANGED_DESC");
            break;
        case TutorialCounterMelee:
            tip("COUNTER_MELEE", "COUNTER_MELEE_DESC");
            break;
        case TutorialCounterShield:
            tip("COUNTER_SHIELD", "COUNTER_SHIELD_DESC");
            break;
        case TutorialBreakTime:
            tip("BREAK_TIME", "BREAK_TIME_DESC");
            break;
        case TutorialSellItems:
            tip("SELL_ITEMS", "SELL_ITEMS_DESC");
            break;
        case TutorialFreeRenew:
            tip("FREE_RENEW", "FREE_RENEW_DESC");
            break;
        case TutorialSetupEquipments:
            tip("SETUP_EQUIPMENTS", "SETUP_EQUIPMENTS_DESC");
            break;
        // Also reached by ids such as EventBeatLevel1: nothing is shown, but DoTutorial still
        // marks and saves them.
        default:
            break;
    }
}

std::string GameEventManager::GetEventStatusPath() {
    return engine::DataFolder::PathText() + kEventStatusFile;
}

// Placed by the game scene's content file.
STONETOWER_COMPONENT(GameEventManager, c) {
    (void)c;
}

}  // namespace Ruvan
