#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/PooledRef.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/utils/EnumInfo.h"

namespace Ruvan {

class LightData;
struct LevelSaveData;
class RNPC;
class RTimer;
class RUnit;
class StoneTower;
class TotemSlot;

// The battle's manager and the home of the run: every unit of the run in its lists, the unit ids,
// the creation and removal of units, the target searches and unit-flag tests, pause and slow motion,
// and the run's whole state (position in the run, flags, statistics, flow level), which the run's
// other operations maintain. One component, on the persistent object "RuvanUtilsGO", placed there
// by the game scene with its settings; its state is static (one battle per process).
//
// The class is one unit over several files: this header and RUnitManager.cpp (state, registry,
// searches, time), RUnitManagerBattle.cpp (the per-frame and physics steps, the run set-up),
// RUnitManagerRun.cpp (the run's life, flow level, analytics), RUnitManagerWaves.cpp (the waves)
// RUnitManagerWorld.cpp (portals, scenes and camera, so far in their least form) and
// RUnitManagerRunData.cpp (the saved run).
class RUnitManager : public RInstanceMono<RUnitManager> {
  public:
    using Vector3 = engine::Vector3;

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

    // A map or room and the name of its template; 100 to 202 are the safe-house rooms.
    enum class MapPrefabEnum : std::int32_t {
        None = 0,
        NightMap = 1,
        RainMap = 2,
        FireMap = 3,
        SnowMap = 4,
        FungiMap = 5,
        CastleMap = 6,
        FinalMap = 7,
        CyberMap = 8,
        NorStoreMap = 100,
        FireStoreMap = 101,
        IceStoreMap = 102,
        ElectricStoreMap = 103,
        PiggyStoreMap = 104,
        KubiStoreMap = 105,
        PlatoStoreMap = 106,
        PlatoCircleMap = 200,
        RiversideMap = 201,
        MysticSpringMap = 202,
        NumOfTypes = 203,
    };

    // The battle theme of a level, the first part of its level-table keys ("NightL1W1").
    enum class SceneAttributeEnum : std::int32_t {
        None = 0,
        Night = 1,
        Rain = 2,
        Fire = 3,
        Snow = 4,
        Fungi = 5,
        Castle = 6,
        Final = 7,
        Cyber = 8,
        NumOfTypes = 9,
    };

    // A light of the current map (or of an open portal) with its base values, in the order the
    // lights were added: a nearest-light search keeps the first of two equally near.
    struct LightEntry {
        engine::Ref<engine::SceneObject> light;
        engine::Ref<LightData> data;
    };

    // Unit types the registry names: the stone tower and the straw decoy.
    static constexpr std::int32_t kStoneTowerType = 10011;
    static constexpr std::int32_t kStrawDecoyType = 10002;
    // Types above this are fixtures (decoys, the tower), which a monster does not count as danger.
    static constexpr std::int32_t kLastCreatureType = 9999;
    // Where the hero and the tower are made.
    static constexpr Vector3 kPlayerStart{0.0f, 0.0f, 8.0f};
    static constexpr Vector3 kStoneTowerStart{0.0f, 0.0f, 5.0f};
    // Every search starts from this best distance: nothing this far or farther is found.
    static constexpr float kSearchDistance = 100.0f;
    // The effect and text style of DamageAllEnemies.
    static constexpr const char* kDamageAllEffect = "MeleeHitRed";
    static constexpr const char* kDamageAllTextStyle = "TextPopup";
    static constexpr std::int32_t kDamageAllTextSize = 8;
    // The saved run's file, in the data folder.
    static constexpr const char* kRunDataFile = "/last_run.dat";
    // The mana crystal's tutorial, shown this long after the first crystal.
    static constexpr std::int32_t kTutorialManaCrystal = 10003;
    static constexpr float kTutorialDelay = 0.5f;

    static constexpr std::int32_t MaxLevelNum = 4;
    // In later passes an enemy's health is multiplied by NewGamePlusCount times this.
    static constexpr std::int32_t NGPHealthMultiplier = 3;
    // In later passes a player-side unit's health is multiplied by 1 + NewGamePlusCount times this.
    static constexpr float NGPHealthMultiplierForFriend = 0.3f;
    // In later passes an enemy hit's damage is raised by NewGamePlusCount times this.
    static constexpr std::int32_t NGPDamageMultiplier = 2;
    static constexpr std::int32_t MaxTotemSlots = 9;
    static constexpr std::int32_t DefaultTotemSlots = 3;
    static constexpr float _DefaultSecretRoomChance = 34.0f;
    // The physics step at time scale 1.
    static constexpr float kFixedStep = 0.02f;

    // --- settings of the scene (set on the component in the game scene) ---------------------------

    // The node under which the current map is placed; copied into ScenePanel at creation.
    engine::Ref<engine::Transform> SceneShowPanel;
    // The coin counter when the hero is initialised.
    std::int32_t StartCoins = 20;
    // The hero's mana stays at its maximum.
    bool InfinitMana = false;
    // The hero is invincible from its initialisation.
    bool Invincible = false;
    // The NPC menu always offers its specify button.
    bool FreeChoice = false;

    // Its creation: the scene panel, the black cover opaque, tracking on, whether a saved run waits,
    // the flow-level counters and the damage-number preference (each written as 0, or 1 for the
    // damage numbers, where missing).
    void Awake() override;

    // The fifth status listener: the UI root and the physics settings at (Loading, Enter), the run
    // set-up at (GameLoading, Stay), the level label at (Store, Enter); it acknowledges every phase
    // at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // --- the battle loop --------------------------------------------------------------------------

    // The per-frame step: the battle's main loop. Nothing while game time is paused; slow motion's
    // end, the despawn sweeps, the enemies (units made meanwhile are updated in the same frame), the
    // tower's loss, the boss bar and timer, the player's side, the hero (its death delay and
    // resurrection, the joystick before a living hero), and in Gaming the wave's clearing, the thief
    // and portals closing when enemies come again.
    void Update() override;
    // The physics step: enemies, the player's side, the hero, then the camera.
    void FixedUpdate() override;
    // The run set-up of (GameLoading, Stay): the black cover's fade, nine totem slots, no units, the
    // hit objects' set-up, hero and tower, the straw decoys in slots 0 and 2 of a new run, the first
    // store, the death timers, the bag made ready.
    static void SetUpRun();
    // The run's tower has fallen: it is dead, or its body has already gone back to the pool (which
    // the tower's own death asks for at once), so the loss still comes.
    static bool IsStoneTowerLost();

    // The physics settings of the content, applied at loading.
    static constexpr const char* kPhysicsSettings = "PhysicsSettings";
    // The black cover's fade at a run's set-up; the hero's death delay; the tower's.
    static constexpr float kCoverFade = 0.5f;
    static constexpr float kPlayerDieDelay = 2.0f;
    static constexpr float kStoneTowerDieDelay = 3.0f;
    // Unit types the run's flow names.
    static constexpr std::int32_t kKubiType = 940;
    static constexpr std::int32_t kCompanionType = 12000;
    static constexpr std::int32_t kFattyType = 12001;
    static constexpr std::int32_t kGuardType = 120;
    // Game events: tutorials and the beaten levels and game.
    static constexpr std::int32_t kTutorialJoystick = 10000;
    static constexpr std::int32_t kTutorialBreakTime = 10010;
    static constexpr std::int32_t kEventBeatLevelBase = 19999;
    static constexpr std::int32_t kEventBeatGame = 20100;
    static constexpr const char* kPiggyBankEffect = "RollingPiggyBank";
    static constexpr const char* kFailStoneStolen = "FAIL_REASON_STONE_STOLEN";
    static constexpr const char* kFailHitDown = "FAIL_REASON_HIT_DOWN";

    // --- unit ids, creation and removal ------------------------------------------------------------

    // A new unit id on every call: 1, 2, 3 ... for the whole process, never reused or reset.
    static std::int32_t ID();

    // A non-player unit of that type from the unit table, through the object pool, at `spawnPos`:
    // its clan, type and a new id set, initialised from its row, appended to EnemyList (Enemy clan)
    // or FriendList (any other clan). Null, with a logged warning, for a type without a row (types
    // may come from a saved run) and, with a logged error, when the template is missing or carries
    // no RNPC.
    static engine::SceneObject* CreateNPC(ClanTypeEnum clanType, std::int32_t unitType, Vector3 spawnPos);
    // The hero from the template "Player", made directly (not pooled) at (0, 0, 8) facing +z;
    // null, logged, without the template or its RPlayer.
    static RUnit* CreatePlayer();
    // The stone tower 10011 at (0, 0, 5), kept in StoneTower.
    static Ruvan::StoneTower* CreateStoneTower();
    // A unit of that type on an enabled, empty totem slot (born and facing +z there); false, making
    // nothing, for a slot that does not exist, is disabled or holds a unit, and when no unit comes.
    static bool CreateTotem(std::int32_t unitType, std::int32_t slotIndex);
    // Every enemy back to the pool at once, the pending spawns stopped; withPlayerUnit also every
    // player-side unit, the totem slots back to the start of a run (0 to 2 enabled, all empty) and
    // the follower and waiting lists emptied. Never the hero.
    static void DestroyAllNPC(bool withPlayerUnit);
    // Entering a room: the enemies removed, the player-side units hidden, the ground cleared.
    static void HideFriendUnitsAndClearScene();
    // Hides (deactivates) or shows the player-side units; shown ones restart their behaviour.
    static void HidePlayerNpc(bool isHide);
    // The first slot holding the unit is freed.
    static void RemoveFromTotemSlots(const RUnit* unit);
    // The despawn sweep of the battle loop: units flagged for despawning go back to the pool and
    // leave their list, enemies first, each list from its end.
    static void DespawnFlaggedUnits();

    // --- unit flags ---------------------------------------------------------------------------------
    // Four-bit fields: rank 0-3 (0 basic, 2 boss), attack style 4-7 (0 melee, 1 ranged), kind 8-11
    // (0 living, 2 totem, 3 tower), phantom 12-15, familiar 16-19.

    static bool IsBoss(std::uint32_t flag);
    static bool IsBasicUnit(std::uint32_t flag);
    // From the type's row; no row or an empty flag text: not a boss, but basic.
    static bool IsBossType(std::int32_t unitType);
    static bool IsBasicUnitType(std::int32_t unitType);
    static bool IsMeleeUnit(std::uint32_t flag);
    static void SetToMeleeUnit(RUnit& unit);
    static void SetToRangedUnit(RUnit& unit);
    // A living unit: not a totem or tower.
    static bool IsAlive(std::uint32_t flag);
    static bool IsTotem(std::uint32_t flag);
    static bool IsTower(std::uint32_t flag);
    static bool IsPhantom(std::uint32_t flag);
    // True sets bit 12 only (a phantom nibble of 2 becomes 3) and the state's phantom flag; false
    // clears the whole nibble and the flag.
    static void SetPhantom(RUnit& unit, bool isPhantom);
    static bool IsFamiliar(std::uint32_t flag);

    // --- searches -------------------------------------------------------------------------------------
    // Distances are three-dimensional unless said otherwise, less the capsule radius of the unit
    // where said (the hero's RPlayer::colliderRadius, the tower's StoneTower::colliderRadius). A
    // candidate replaces the best only when strictly nearer, from a best of 100: the first in list
    // order wins a tie and nothing 100 or more away is found. "Phantom" is the unit state's flag.

    // Player-side npc: the nearest living enemy. Other npc: the hero, then the nearest living
    // player-side unit that is no phantom and not the tower, then, only when none was found and
    // the npc is no boss, the living tower. Found: the npc is alerted at the unit and targets it.
    static bool IsEnemyInRange(RNPC& npc, float range);
    // A monster's view: the hero, then the nearest living player-side unit of a type up to 9999
    // (phantoms count). Found: the npc is alerted there (its target stays).
    static bool IsDangerEnemyInRange(RNPC& npc, float range);
    // Appends the hero, the living enemies and the living player-side units that are no phantoms
    // whose distance on the ground (their height taken as 0) less their radius is below `radius`.
    static void GetUnitsInGroundRange(Vector3 pos, float radius, std::vector<RUnit*>& units);
    // Player clan: the nearest living enemy. Other clans: the hero, then the nearest living,
    // active player-side unit that is no phantom; none without a hero. No radius is subtracted.
    static RUnit* GetNearestEnemy(ClanTypeEnum myClan, Vector3 checkPos);
    // As GetNearestEnemy, leaving out totems and towers (the hero counts as living).
    static RUnit* GetNearestAliveEnemy(ClanTypeEnum myClan, Vector3 checkPos);
    // Alerted, its alert point nearer than its weapon's hit-object radius and within 60 degrees of
    // the world's backward direction. False without a weapon or its hit-object row.
    static bool IsTargetInfront(RNPC& npc);
    // The first enemy with that unit id, or null.
    static RNPC* GetNpc(std::int32_t npcID);
    // Whom `me` walks behind: the follower before it, the hero when it is the first (or the list
    // is empty), the last follower when it is not in the list. Followers that are gone are passed
    // over.
    static RUnit* GetUnitToFollow(const RUnit* me);
    // Every living enemy loses `damage` health (no resistance, defence or element), with the
    // effect "MeleeHitRed" and, when damage numbers are shown, a flying number.
    static void DamageAllEnemies(float damage);

    // --- game time --------------------------------------------------------------------------------

    // Time scale 0 until ResumeTime; a second call does nothing. The physics step is untouched.
    static void PauseTime();
    // Time scale 1 after a PauseTime; nothing otherwise.
    static void ResumeTime();
    static bool IsTimePaused();
    // Time scale v and the physics step 0.02 x v.
    static void SetTimeScale(float v);
    // As SetTimeScale(v) for `t` seconds of scaled frame time, which the per-frame step counts down.
    static void SetTimeScaleWithTime(float v, float t);

    // --- mana ---------------------------------------------------------------------------------------

    // The hero gains `num` mana (clamped) and the HUD flashes the slots it now pays for. From a
    // crystal its tutorial is shown the first time; otherwise this is the once-a-wave charge, which
    // needs an active item and happens once per wave.
    static void ChargeMana(std::int32_t num, bool fromCrystal);

    // --- the run ------------------------------------------------------------------------------------

    // The flow level with the hero's difficulty, the wave's dynamic level and 10 per pass.
    static std::int32_t GetFlowLevel();
    // The saved flow level alone.
    static std::int32_t GetRawFlowLevel();
    // The saved run's path and whether it exists.
    static std::string GetRunDataPath();
    static bool HasRunData();

    // The run's first wave has not started: level 1, wave 0.
    static bool IsNewRun();
    // The map or room shown, kept in the preference "LastScene" (saved).
    static void SetCurrentScene(MapPrefabEnum scene);
    // The eight run statistics back to 0.
    static void ResetStatistics();
    // The saved flow level one up or down, written and saved.
    static void IncreaseFlowLevel();
    static void DecreaseFlowLevel();
    // The run's own flow level, -5 to 5.
    static void IncreaseDynamicFlowLevel();
    static void DecreaseDynamicFlowLevel();
    // After a lost run on the first pass: a level of 1 to 3 falls on every second loss (3 to 1), any
    // other on every loss.
    static void ReduceFlowLevelForFailed(std::int32_t npg);
    // After the last level of the first pass: up by one at 0 to 2 and on every third win above;
    // a negative level becomes 0.
    static void IncreaseFlowLevelForBeatLevel(std::int32_t npg, std::int32_t level);
    // The hero's mana is below its maximum.
    static bool IsChargeNeeded();
    // A run starts in the first store, or a continued run in its saved room.
    static void EnterFirstStore();
    // The next wave, or the next level after the level's last wave; the waiting companions join.
    static void StartNextWave();
    static void NewLevel();
    static void NewWave();
    // Tears the run down and resets its state; with removeRunData the saved run goes too.
    static void GameOver(bool removeRunData);
    // GameOver(true), then GameLoading at once.
    static void RestartGame();

    // --- portals, scenes and camera (least form) ----------------------------------------------------

    static void CreatePortals();
    static void DestroyPortals(bool withAnim);
    static void ChangeScene(MapPrefabEnum scene);
    static void DecideBattleScene();
    static void UpdateCamera();
    static void ResetCameraPosition();

    // --- the saved run (RUnitManagerRunData.cpp) ---------------------------------------------------

    // The run written to the file, replacing it whole (never in battle: the rooms call it).
    static void SaveRunData();
    // The saved run restored: position (clamped to what exists), statistics, stores, the rooms'
    // rewards, the hero's items and stats, the player's side and the totem slots. False, changing
    // nothing, when the file is missing or damaged (a damaged one is set aside as ".bad").
    static bool LoadRunData();
    // isLoadRun cleared and the file deleted.
    static void ClearRunData();

    // --- waves (RUnitManagerWaves.cpp) -------------------------------------------------------------

    // The theme's name as the level keys spell it ("Night"); "None" out of range.
    static const char* SceneAttributeName(SceneAttributeEnum scene);
    // Waves 1, 2, ... of the level whose keys exist, up to the first gap and at most 99.
    static std::int32_t GetNumOfWavesInLevel(std::int32_t level, const std::string& sceneName);
    // Builds and schedules the current wave (ThisLevelNum, ThisWaveNum, ThisScene); the battle
    // starts and the hero cannot attack for 0.2 s.
    static void BringWave();
    // Draws the wave's entries from its row: two from MonsterPool1 and one from MonsterPool2 when
    // that pool has a positive weight, else three from MonsterPool1. A key the table lacks leaves
    // the wave empty, with a logged error.
    static void CreateWaveData(LevelSaveData& data);
    // Up to numTypes distinct entries by weight, applied in the order drawn. An entry of fewer than
    // four fields stops the weights' reading: it and every later entry are never drawn.
    static void GenerateEnemiesFromPool(LevelSaveData& data, const std::vector<std::string>& entries,
                                        std::int32_t numTypes);
    // One entry by weight, applied.
    static void GenerateEnemiesFromPool2(LevelSaveData& data, const std::vector<std::string>& entries);
    // A plain entry adds min..max units of its type, a set one unit of one of its types, a group
    // its text to the groups.
    static void GenerateEnemies(LevelSaveData& data, const std::string& entry);
    // Basic types gain one unit per 5 flow levels (the rest as a chance) or, at -3 and below, lose
    // down to one; other non-boss types gain one per 8 (type 550 capped at 6). Groups never change.
    static void UpdateWaveDataForFlowControl(LevelSaveData& data);
    // Schedules every single enemy and group from 0.1 s on, groups mixed in at random.
    static void CreateWave(const LevelSaveData& data);
    // Schedules the group's units one after another; the delay after its last.
    static float CreateGroup(const std::string& group, float delay);
    // The random pause between two spawns.
    static float GetNextDelayTime();
    // Schedules an enemy of that type (a boss's stronger form in later passes, up- or downgraded by
    // the flow level) `time` seconds from now, beyond the far edge.
    static void CreateEnemy(std::int32_t unitType, float time);
    static std::int32_t DowngradeUnitForFlowControl(std::int32_t unitType);
    static std::int32_t UpgradeUnitForFlowControl(std::int32_t unitType);
    // A point 2.5 beyond the arena's far edge, the unit's capsule radius inside its sides.
    static Vector3 RandomEnemySpawnPos(std::int32_t unitType);

    // --- the run's state (initial values of a new process) -----------------------------------------

    // Lights of the current map and of open portals.
    static std::vector<LightEntry>& Lights();
    // Parent of the current map.
    static engine::Ref<engine::Transform>& ScenePanel();
    // The map or room now shown.
    static MapPrefabEnum& CurrentScene();
    static bool& isInSafeHouse();
    // A wave is being fought.
    static bool& isInBattle();
    static std::int32_t& NumWavesInLevel();
    static std::int32_t& ThisLevelNum();  // 1
    // 0 only before the run's first wave.
    static std::int32_t& ThisWaveNum();
    // Pass of the game: 0 first pass, 1 second, 2 the final level, 3 after it.
    static std::int32_t& NewGamePlusCount();
    static bool& IsHurtInWave();
    static float& NumHPHurtInWave();
    static bool& IsKubiBeatInLevel();
    static bool& IsKubiShowedInWave();
    static std::int32_t& LastKubiCheckFlag();
    static bool& IsPiggyBankOpen();
    static std::int32_t& _numEnemiesToSpawn();
    static std::int32_t& _coinsDropIncreaseCount();
    static bool& _manaChargedForThisWave();
    static SceneAttributeEnum& ThisScene();  // Night
    static float& _secretRoomChance();       // 34
    static std::vector<engine::Ref<engine::SceneObject>>& _portals();
    static engine::Ref<engine::SceneObject>& _nextWaveTrigger();
    static std::vector<std::shared_ptr<RTimer>>& EnemyCreateTimers();
    static float& _playerDieDelayTimer();
    static float& _stoneTowerDieDelayTimer();
    static bool& isGameOverPoped();
    // A saved run is to be continued.
    static bool& isLoadRun();
    // Game times at which the run and the level started.
    static float& runTimer();
    static float& levelTimer();
    // Run statistics.
    static std::int32_t& StartDifficulty();
    static std::int32_t& KillCount();
    static std::int32_t& CoinCount();
    static std::int32_t& PurchaseCount();
    static std::int32_t& RenewStoreCount();
    static std::int32_t& KillerUnitType();
    static std::int32_t& LoadRunCount();
    static float& DamageAmount();
    static float& _camRefV();
    // Analytics events are sent only while set; set at the manager's creation.
    static bool& _isTrackingEnabled();
    // Enemy-clan units and the other non-player units, in creation order. Only the manager changes
    // them, so that the searches can keep a copy of where their units stand.
    static const std::vector<engine::Ref<RUnit>>& EnemyList();
    static const std::vector<engine::Ref<RUnit>>& FriendList();
    // The run's stone tower, or null.
    static PooledRef<Ruvan::StoneTower>& StoneTower();
    // The cells of the totem grid (nine once a run is set up).
    static std::vector<TotemSlot>& TotemSlots();
    // Followers in marching order.
    static std::vector<PooledRef<RUnit>>& FollowerList();
    // Companion unit types waiting for the next wave.
    static std::vector<std::int32_t>& WaitList();
    // The hero made by CreatePlayer.
    static engine::Ref<RUnit>& RPlayerObj();
    // Damage numbers are shown.
    static bool& showDamageNumber();
    // Resume position of each scene track.
    static std::map<std::string, float>& _MusicTimes();
    static std::string& _battleMusicName();
    // Seconds of slow motion left.
    static float& _timeScaleTimer();
    // Game time is paused by this manager.
    static bool& _pauseTime();
    // The flow level and its counters.
    static std::int32_t& _FlowLevel();
    static std::int32_t& _DynamicFlowLevel();
    static std::int32_t& _FailCount();
    static std::int32_t& _WinCount();
    // The UI root made from "UICanvas" at (Loading, Enter).
    static engine::Ref<engine::SceneObject>& UIManager();
};

// The theme names, the first part of the level-table keys.
template <>
struct EnumInfo<RUnitManager::SceneAttributeEnum> {
    using E = RUnitManager::SceneAttributeEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 10> kEntries{{
        {E::None, "None"},
        {E::Night, "Night"},
        {E::Rain, "Rain"},
        {E::Fire, "Fire"},
        {E::Snow, "Snow"},
        {E::Fungi, "Fungi"},
        {E::Castle, "Castle"},
        {E::Final, "Final"},
        {E::Cyber, "Cyber"},
        {E::NumOfTypes, "NumOfTypes"},
    }};
};

}  // namespace Ruvan
