#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "units/events/GameEvent.h"

namespace Ruvan {

// The player's one-time progress facts (tutorials shown, levels and the game beaten, conversations
// heard, items unlocked): every event of the game-event table with its done flag and
// prerequisites. The done ids are kept in "/event_status.dat" in the data folder. A component of
// the game scene; a second one destroys its own object.
class GameEventManager : public engine::Component {
  public:
    // The ids code refers to by name; level n beaten is EventBeatLevel1 + n - 1.
    enum GameEventName : std::int32_t {
        TutorialJoystick = 10000,
        TutorialMeleeAttack = 10001,
        TutorialActiveItem = 10002,
        TutorialManaCrystal = 10003,
        TutorialChargedAttack = 10004,
        TutorialUnequipMeleeWeapon = 10005,
        TutorialCounterRanged = 10006,
        TutorialCounterMelee = 10007,
        TutorialCounterShield = 10008,
        TutorialCoordMode = 10009,
        TutorialBreakTime = 10010,
        TutorialSellItems = 10011,
        TutorialFreeRenew = 10012,
        TutorialSetupEquipments = 10013,
        EventBeatLevel1 = 20000,
        EventBeatGame = 20100,
    };

    static constexpr const char* kEventStatusFile = "/event_status.dat";

    // The manager made first; null when there is none (or it is gone).
    static GameEventManager* Instance();

    bool HasEvent(std::int32_t eid) const;
    // False for an id the table lacks.
    bool IsDone(std::int32_t eid) const;
    // In memory only; Save writes the file. An id the table lacks is ignored.
    void SetDone(std::int32_t eid);
    // The id is in the table and each of its prerequisites is in the table and done.
    bool IsReady(std::int32_t eid) const;
    // Shows the event's tutorial screen (none for other ids), then marks it done and saves.
    void DoTutorial(std::int32_t eid);

    // The done ids, in table order; with none the file is removed and nothing written.
    void Save() const;
    // The events anew from the game-event table, then the done flags from the file.
    void Load();
    static std::string GetEventStatusPath();

    void Awake() override;
    void OnDestroy() override;

  private:
    const GameEvent* Find(std::int32_t eid) const;
    void ShowTutorial(std::int32_t eid) const;
};

}  // namespace Ruvan
