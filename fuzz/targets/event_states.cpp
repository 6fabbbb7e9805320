// The game events' record "event_status.dat", loaded against a small game-event table, saved and
// loaded again.

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerRegistry.h"
#include "fuzz/FuzzTarget.h"
#include "units/events/EventStatusClass.h"
#include "units/events/GameEventManager.h"

STONETOWER_FUZZ_TARGET(input) {
    // The record is first checked without any manager: what it writes must parse again and hold
    // equal Events.
    if (const auto record = Ruvan::EventStatusClass::FromJson(input, "event_status.dat")) {
        const auto again = Ruvan::EventStatusClass::FromJson(record->ToJson(), "event_status.dat");
        fuzz::FuzzEnvironment::Require(again && again->Events == record->Events,
                                       "a written record reads back as it was");
    }

    // The file has to be in place before the manager's Load.
    fuzz::FuzzEnvironment::Get().WriteDataFile("event_status.dat", input);
    engine::Runtime runtime;
    // The registry outlives a single run, so it is reset here and again at the end to keep one
    // input from reaching the next.
    Ruvan::RManagerRegistry::ResetAll();
    std::vector<Ruvan::RGameEventDataData> table(4);
    for (int i = 0; i < 4; ++i) {
        table[static_cast<std::size_t>(i)].EventID = 10000 + i;
        // The rows form a chain: 10001 names 10000, 10002 names 10001, and so on. The first row
        // names 9999, which is not in the table.
        table[static_cast<std::size_t>(i)].PreEventList = {10000 + i - 1};
    }
    Ruvan::RDataSaver::RGameEventDataDic().Fill(table);
    auto* events =
        runtime.GetWorld().CreateObject("GameEventManager")->AddComponent<Ruvan::GameEventManager>();
    events->Load();
    // The answers are kept before Save, because the second Load is judged against them row by row.
    std::vector<bool> done;
    for (const auto& row : table)
        done.push_back(events->IsDone(row.EventID));
    events->Save();
    events->Load();
    for (std::size_t i = 0; i < table.size(); ++i)
        fuzz::FuzzEnvironment::Require(events->IsDone(table[i].EventID) == done[i],
                                       "saved events load as they were");
    Ruvan::RManagerRegistry::ResetAll();
}
