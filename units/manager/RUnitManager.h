#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

class LightData;
class StoneTower;
class TotemSlot;

// The battle's manager. So far its status listener, the unit ids, the unit-table enumerations and
// the part of the run's state that units, walls, the arena and items read; the battle loop, the
// registry and searches and the rest of the run arrive with them.
class RUnitManager : public RInstanceMono<RUnitManager> {
  public:
    // A unit's side. Units are Player or Enemy; All is for hit objects and searches.
    enum class ClanTypeEnum : std::int32_t { Player = 1, Enemy = 2, All = 3 };

    // Unit types that code names; the unit table holds many more, so unit types are kept as plain
    // 32-bit values and compared with these.
    enum class RUnitTypeEnum : std::int32_t {
        Player = 0,
        Burbird = 100,
        Kuchi = 200,
        BowKuchi = 201,
        ShieldKuchi = 202,
        RedKuchi = 203,
        RedShieldKuchi = 204,
        RedBowKuchi = 205,
        RedSwordKuchi = 206,
        Octobit = 300,
        Flowie = 400,
        ForestQueen = 500,
        BallLightning = 1030,
    };

    // A light of the current map (or of an open portal) with its base values, in the order the
    // lights were added: a nearest-light search keeps the first of two equally near.
    struct LightEntry {
        engine::Ref<engine::SceneObject> light;
        engine::Ref<LightData> data;
    };

    // In later passes an enemy's health is multiplied by NewGamePlusCount times this.
    static constexpr std::int32_t NGPHealthMultiplier = 3;
    // In later passes a player-side unit's health is multiplied by 1 + NewGamePlusCount times this.
    static constexpr float NGPHealthMultiplierForFriend = 0.3f;
    // In later passes an enemy hit's damage is raised by NewGamePlusCount times this.
    static constexpr std::int32_t NGPDamageMultiplier = 2;
    static constexpr std::int32_t MaxTotemSlots = 9;
    static constexpr std::int32_t DefaultTotemSlots = 3;

    // The manager's creation, so far: the damage-number preference, written as 1 when absent.
    void Awake() override;

    // Its status listener; it acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // A new unit id on every call: 1, 2, 3 ... for the whole process, never reused or reset.
    static std::int32_t ID();

    // The lights of the current map and of open portals.
    static std::vector<LightEntry>& Lights();
    // Pass of the game: 0 first pass, 1 second, 2 the final level, 3 after it.
    static std::int32_t& NewGamePlusCount();
    // Damage numbers are shown.
    static bool& showDamageNumber();
    // The run's stone tower, or null.
    static engine::Ref<Ruvan::StoneTower>& StoneTower();
    // The nine cells of the totem grid.
    static std::vector<TotemSlot>& TotemSlots();

    // Phantom nibble (bits 12-15) of a unit flag equal to 1.
    static bool IsPhantom(std::uint32_t flag);

    // The UI root made from "UICanvas" at (Loading, Enter).
    static engine::Ref<engine::SceneObject>& UIManager();
};

}  // namespace Ruvan
