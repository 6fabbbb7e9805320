/*
 * Keeps a run's units, position and counters in one shared state and offers the operations on
 * them. CreateNPC spawns a unit from its table row and files it in the enemy or friend list; the
 * searches then use a parallel index whose positions match the list's, so list and index must
 * change together. Units leave through DespawnFlaggedUnits once flagged, or through DestroyAllNPC
 * all at once. The player is held apart in RPlayerObj, so searches check it separately from the
 * friends. Unit flags packed in nibbles, game time, mana and plain access to the state's fields
 * make up the rest.
 */
#include "units/manager/RUnitManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/content/AssetName.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/JsonAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/numbers/ShortestText.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/RRenderUtils.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/totems/TotemSlot.h"
#include "npcs/base/RNPC.h"
#include "npcs/base/RootPlacement.h"
#include "npcs/tower/StoneTower.h"
#include "screens/effects/LightData.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "units/events/GameEventManager.h"
#include "units/manager/UnitSearchIndex.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using Clan = RUnitManager::ClanTypeEnum;

// The unit manager's state, with the values of a new process. Run fields are reset one by one by
// the run's own operations (a run's end, a new level, a new wave, the run set-up), never all at
// once in the game.
struct State {
    // Process-long: unit ids are never handed out twice; the UI root is made once; tracking, the
    // damage-number setting and the flow level's saved counters are read when the manager is made
    // (the settings and the run's results change them).
    std::int32_t _ID = 0;
    engine::Ref<engine::SceneObject> UIManager;
    bool _isTrackingEnabled = false;
    bool showDamageNumber = true;
    std::int32_t _FlowLevel = 0;
    std::int32_t _FailCount = 0;
    std::int32_t _WinCount = 0;

    // Run: the scene and the position in the run.
    std::vector<RUnitManager::LightEntry> Lights;
    engine::Ref<engine::Transform> ScenePanel;
    RUnitManager::MapPrefabEnum CurrentScene = RUnitManager::MapPrefabEnum::None;
    bool isInSafeHouse = false;
    bool isInBattle = false;
    std::int32_t NumWavesInLevel = 0;
    std::int32_t ThisLevelNum = 1;
    std::int32_t ThisWaveNum = 0;
    std::int32_t NewGamePlusCount = 0;
    RUnitManager::SceneAttributeEnum ThisScene = RUnitManager::SceneAttributeEnum::Night;

    // Run: per wave and per level.
    bool IsHurtInWave = false;
    float NumHPHurtInWave = 0.0f;
    bool IsKubiBeatInLevel = false;
    bool IsKubiShowedInWave = false;
    std::int32_t LastKubiCheckFlag = 0;
    bool IsPiggyBankOpen = false;
    // Enemies still to come from EnemyCreateTimers; DestroyAllNPC clears both, since a count
    // without its timers would not go down to zero.
    std::int32_t _numEnemiesToSpawn = 0;
    std::int32_t _coinsDropIncreaseCount = 0;
    bool _manaChargedForThisWave = false;
    // The default chance from the start, as after every new level and every run's end.
    float _secretRoomChance = RUnitManager::_DefaultSecretRoomChance;
    std::vector<engine::Ref<engine::SceneObject>> _portals;
    engine::Ref<engine::SceneObject> _nextWaveTrigger;
    std::vector<std::shared_ptr<RTimer>> EnemyCreateTimers;

    // Run: loss and the saved run.
    float _playerDieDelayTimer = 0.0f;
    float _stoneTowerDieDelayTimer = 0.0f;
    bool isGameOverPoped = false;
    bool isLoadRun = false;

    // Run: timers and statistics.
    float runTimer = 0.0f;
    float levelTimer = 0.0f;
    std::int32_t StartDifficulty = 0;
    std::int32_t KillCount = 0;
    std::int32_t CoinCount = 0;
    std::int32_t PurchaseCount = 0;
    std::int32_t RenewStoreCount = 0;
    std::int32_t KillerUnitType = 0;
    std::int32_t LoadRunCount = 0;
    float DamageAmount = 0.0f;
    float _camRefV = 0.0f;

    // Run: the units, and the lists' search copies kept in step with them.
    std::vector<engine::Ref<RUnit>> EnemyList;
    std::vector<engine::Ref<RUnit>> FriendList;
    // Entry i of this index stands for EnemyList[i], and likewise for the friends. Search results
    // are positions, so one missed add or erase would make them name the wrong unit.
    UnitSearchIndex EnemyIndex;
    UnitSearchIndex FriendIndex;
    PooledRef<Ruvan::StoneTower> StoneTower;
    // CreateTotem refuses an index beyond this list's size, so no totem can be placed while it is
    // empty.
    std::vector<TotemSlot> TotemSlots;
    std::vector<PooledRef<RUnit>> FollowerList;
    std::vector<std::int32_t> WaitList;
    // The player is not in FriendList, so DestroyAllNPC and HidePlayerNpc leave it alone.
    engine::Ref<RUnit> RPlayerObj;

    // Run: music, slow motion, pause and the wave's own flow level.
    std::map<std::string, float> _MusicTimes;
    std::string _battleMusicName;
    float _timeScaleTimer = 0.0f;
    bool _pauseTime = false;
    std::int32_t _DynamicFlowLevel = 0;
};
RManagerState<State> state("RUnitManager");

// Index 0 is the lowest four bits. For the flag 0x1210 and index 2, the shift by 8 leaves 0x12 and
// the mask gives 2. The index must stay within 0 to 7, as a 32-bit value has eight nibbles.
std::uint32_t Nibble(std::uint32_t flag, int index) {
    return (flag >> (4 * index)) & 0xFu;
}

// Nibble positions in a unit's flag. The setters below use the masks 0xF0 and 0xF000 for positions
// 1 and 3, so a change here has to be made there too.
constexpr int kRank = 0;
constexpr int kAttackStyle = 1;
constexpr int kKind = 2;
constexpr int kPhantom = 3;
constexpr int kFamiliar = 4;

// Without making a walker's transform rebuild its matrix after every turn (the same value).
engine::Vector3 PositionOf(const RUnit& unit) {
    return RootPlacement::Position(unit.GetObject().GetTransform());
}

// Appends to list and index alike, which gives the unit the same position in both. A clan other
// than Enemy counts as the player's side.
void AddToList(Clan clan, RUnit& unit) {
    if (clan == Clan::Enemy) {
        state->EnemyList.emplace_back(&unit);
        state->EnemyIndex.Add(unit);
    } else {
        state->FriendList.emplace_back(&unit);
        state->FriendIndex.Add(unit);
    }
}

// Every unit of the list back to the pool at once.
void DespawnAll(std::vector<engine::Ref<RUnit>>& list, UnitSearchIndex& index) {
    std::vector<engine::Ref<RUnit>> units;
    // The shared list is emptied before the first despawn, so code that runs during one finds no
    // half-cleared list and cannot disturb this loop.
    units.swap(list);
    index.Clear();
    for (const engine::Ref<RUnit>& ref : units)
        if (RUnit* unit = ref.Get(); unit != nullptr) RSpawnPool::Despawn(&unit->GetObject());
}

// Units flagged for despawning (and units already gone) leave the list, from its end.
void SweepList(std::vector<engine::Ref<RUnit>>& list, UnitSearchIndex& index) {
    // Going backwards, an erase moves only entries already visited. With units 1 and 2 of four
    // flagged, 2 goes first and 1 keeps its position.
    for (std::size_t i = list.size(); i-- > 0;) {
        RUnit* unit = list[i].Get();
        if (unit != nullptr && !unit->NeedDespawn()) continue;
        // Both copies drop the same position before the unit is despawned, so the searches can no
        // longer return it by then. A unit already gone only loses its entry.
        index.Erase(i);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (unit != nullptr) RSpawnPool::Despawn(&unit->GetObject());
    }
}

bool Living(const RUnit& unit) {
    return !unit.unitState.isDead;
}

bool LivingNoPhantom(const RUnit& unit) {
    return !unit.unitState.isDead && !unit.unitState.isPhantom;
}

// The nearest-enemy searches; `creaturesOnly` leaves out totems and towers.
RUnit* NearestEnemy(Clan myClan, const engine::Vector3& checkPos, bool creaturesOnly) {
    const auto creature = [creaturesOnly](const RUnit& unit) {
        return !creaturesOnly || RUnitManager::IsAlive(unit.unitFlag);
    };
    float best = RUnitManager::kSearchDistance;
    // The player's side has just the enemy list to search; the other side has to weigh the player
    // against the friends.
    if (myClan == Clan::Player) {
        const int i = state->EnemyIndex.Nearest(
            checkPos, RUnitManager::kSearchDistance, false,
            [&](const RUnit& unit) { return Living(unit) && creature(unit); }, best);
        return i < 0 ? nullptr : state->EnemyList[static_cast<std::size_t>(i)].Get();
    }
    // Without a player the enemy side finds nothing, even when friends stand near.
    RUnit* hero = state->RPlayerObj.Get();
    if (hero == nullptr) return nullptr;
    RUnit* found = nullptr;
    // The player's distance becomes the limit for the friend search, so a friend wins only by
    // being nearer: with the player at 5, one at 7 is passed over and one at 4 is taken.
    if (const float d = UnitSearchIndex::Distance(checkPos, PositionOf(*hero), 0.0f); d < best) {
        found = hero;
        best = d;
    }
    float friendBest = best;
    const int i = state->FriendIndex.Nearest(
        checkPos, best, false,
        [&](const RUnit& unit) {
            // Friends hidden by HidePlayerNpc stay in the list, so the active check is what keeps
            // them from being found.
            return LivingNoPhantom(unit) && unit.GetObject().ActiveInHierarchy() && creature(unit);
        },
        friendBest);
    if (i >= 0) found = state->FriendList[static_cast<std::size_t>(i)].Get();
    return found;
}

}  // namespace

// --- creation and the status listener ------------------------------------------------------------

void RUnitManager::Awake() {
    // The scene's panel is copied from the component's field into the shared state, where the
    // static ScenePanel accessor reads it.
    state->ScenePanel = SceneShowPanel;
    BlackCamera::CameraColor(1.0f);
    state->_isTrackingEnabled = true;
    // A run file present at this moment means the game starts with a run to continue.
    state->isLoadRun = HasRunData();
    // Missing counters are stored as 0 first, so the reads below find a value on a first start.
    for (const char* key : {"FlowLevel", "FailCount", "WinCount"})
        if (!engine::Preferences::HasKey(key)) engine::Preferences::SetInt(key, 0);
    state->_FlowLevel = engine::Preferences::GetInt("FlowLevel");
    state->_FailCount = engine::Preferences::GetInt("FailCount");
    state->_WinCount = engine::Preferences::GetInt("WinCount");
    // Damage numbers are on unless the player's stored setting is 0 or less; a missing setting is
    // stored as 1.
    if (!engine::Preferences::HasKey("DamageNumber")) engine::Preferences::SetInt("DamageNumber", 1);
    state->showDamageNumber = engine::Preferences::GetInt("DamageNumber") > 0;
}

void RUnitManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    // The UI root, before the screen manager's listener builds its layers under it.
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) {
        if (auto root = RAssetManager::LoadPrefab("UICanvas"); root != nullptr) {
            state->UIManager = engine::Instantiate(*root);
        } else {
            engine::Log::Error("The UI root template UICanvas is missing");
        }
        // The bundles are open from here on, the physic materials the settings name among them. A
        // content without settings keeps the engine's (the content check holds the game's to them).
        const auto& configs = RAssetManager::Manifest().objectABDic;
        // The manifest is asked before the load, by the lower-cased name, so content without the
        // settings goes on without a failed load.
        const auto named = configs.find(RAssetManager::AssetTypeEnum::Configs);
        if (named != configs.end() && named->second.count(engine::AssetName::Lower(kPhysicsSettings)) > 0)
            if (auto settings = RAssetManager::LoadConfig<engine::JsonAsset>(kPhysicsSettings);
                settings != nullptr)
                engine::Physics::ApplySettings(settings->GetJson(), settings->GetWhere());
    } else if (status == GameStatusEnum::GameLoading && action == ActionStatusEnum::Stay) {
        SetUpRun();
    } else if (status == GameStatusEnum::Store && action == ActionStatusEnum::Enter) {
        if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr)
            bar->ShowLevel(state->ThisLevelNum, state->ThisWaveNum);
    }
    // Sent last and for every status, also those no branch handles, so its listeners find the UI
    // root or the run set-up already in place.
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

// --- unit ids, creation and removal ---------------------------------------------------------------

std::int32_t RUnitManager::ID() {
    // The count is raised before it is returned, so from a start of 0 the first unit gets 1 and no
    // unit gets 0.
    return ++state->_ID;
}

engine::SceneObject* RUnitManager::CreateNPC(ClanTypeEnum clanType, std::int32_t unitType, Vector3 spawnPos) {
    const RUnitDataData* row = RDataSaver::RUnitDataDic().Find(unitType, "RUnitManager.CreateNPC");
    if (row == nullptr) return nullptr;
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(row->Name);
    // The template is checked for an RNPC before anything is spawned; the code below uses the
    // component of the new unit without a further check.
    if (prefab == nullptr || prefab->GetComponent<RNPC>() == nullptr) {
        engine::Log::Error(engine::Format(
            "RUnitManager.CreateNPC: the unit {0} has no template {1} with an RNPC", unitType, row->Name));
        return nullptr;
    }
    engine::SceneObject* go = RSpawnPool::Spawn(prefab.get(), nullptr, true, spawnPos);
    if (go == nullptr) {
        engine::Log::Error(
            engine::Format("RUnitManager.CreateNPC: no more units {0} can be made", row->Name));
        // A failed spawn leaves the lists as they were, so callers have only the null result to
        // handle.
        return nullptr;
    }
    RNPC* npc = go->GetComponent<RNPC>();
    go->GetTransform().SetPosition(spawnPos);
    // Clan, type and id are set before Initialize, which may then rely on them.
    npc->clanType = clanType;
    npc->RUnitType = unitType;
    npc->ID = ID();
    npc->Initialize(*row);
    // Listed last, so a search cannot return a unit that is not yet initialised.
    AddToList(clanType, *npc);
    return go;
}

RUnit* RUnitManager::CreatePlayer() {
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(RPlayer::kTemplateName);
    if (prefab == nullptr || prefab->GetComponent<RPlayer>() == nullptr) {
        engine::Log::Error(engine::Format("RUnitManager.CreatePlayer: no template {0} with an RPlayer",
                                          RPlayer::kTemplateName));
        return nullptr;
    }
    // The player is instantiated rather than taken from the pool, and is not added to the friend
    // list.
    engine::SceneObject* go = engine::Instantiate(*prefab);
    RPlayer* hero = go->GetComponent<RPlayer>();
    go->GetTransform().SetPosition(kPlayerStart);
    go->GetTransform().SetForward(engine::kForward);
    hero->clanType = ClanTypeEnum::Player;
    hero->RUnitType = static_cast<std::int32_t>(RUnitTypeEnum::Player);
    hero->ID = ID();
    hero->Initialize();
    // From here on the enemy side's searches can find targets; with this reference empty they give
    // up at once.
    state->RPlayerObj = hero;
    return hero;
}

Ruvan::StoneTower* RUnitManager::CreateStoneTower() {
    // The tower is made as an ordinary unit of the player's side, so it is in the friend list as
    // well as in its own reference.
    engine::SceneObject* go = CreateNPC(ClanTypeEnum::Player, kStoneTowerType, kStoneTowerStart);
    Ruvan::StoneTower* tower = go != nullptr ? go->GetComponent<Ruvan::StoneTower>() : nullptr;
    if (go != nullptr && tower == nullptr)
        engine::Log::Error(
            engine::Format("RUnitManager.CreateStoneTower: the unit {0} is no StoneTower", kStoneTowerType));
    // Set on failure too: a null result clears an earlier tower's reference.
    state->StoneTower = tower;
    return tower;
}

bool RUnitManager::CreateTotem(std::int32_t unitType, std::int32_t slotIndex) {
    // With four slots the indexes 0 to 3 pass. The sign is tested first because the cast would
    // turn a negative index into a huge one.
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= state->TotemSlots.size()) return false;
    // A slot takes a totem only while it is enabled and holds none, so a second call for the same
    // slot returns false and spawns nothing.
    if (!state->TotemSlots[static_cast<std::size_t>(slotIndex)].isEnabled ||
        state->TotemSlots[static_cast<std::size_t>(slotIndex)].totem)
        return false;
    const Vector3 at = TotemSlot::GetSlotPosition(slotIndex);
    engine::SceneObject* go = CreateNPC(ClanTypeEnum::Player, unitType, at);
    if (go == nullptr) return false;
    RNPC* totem = go->GetComponent<RNPC>();
    totem->BornPos = at;
    go->GetTransform().SetForward(engine::kForward);
    // The slot is filled only once the unit exists, so a failed creation leaves it free for
    // another try.
    state->TotemSlots[static_cast<std::size_t>(slotIndex)].totem = totem;
    return true;
}

// Removes the enemies and those still due to spawn. With withPlayerUnit the friends, followers,
// waiting list, totems and tower go too; the player object stays in either case.
void RUnitManager::DestroyAllNPC(bool withPlayerUnit) {
    DespawnAll(state->EnemyList, state->EnemyIndex);
    if (withPlayerUnit) {
        DespawnAll(state->FriendList, state->FriendIndex);
        for (std::size_t i = 0; i < state->TotemSlots.size(); ++i) {
            TotemSlot& slot = state->TotemSlots[i];
            // The slots themselves stay and return to their starting state. If DefaultTotemSlots
            // were 2, slots 0 and 1 would be enabled and the later ones disabled.
            slot.isEnabled = static_cast<std::int32_t>(i) < DefaultTotemSlots;
            slot.slotLevel = 0;
            slot.totem.Reset();
        }
        state->FollowerList.clear();
        state->WaitList.clear();
        // The tower has gone with the player's side; a run without one has nothing to lose.
        state->StoneTower.Reset();
    }
    std::vector<std::shared_ptr<RTimer>> timers;
    // Pending spawns are stopped as well, or enemies would appear in the cleared scene. The shared
    // list is emptied first, so changes to it during the removal cannot upset the loop.
    timers.swap(state->EnemyCreateTimers);
    for (std::shared_ptr<RTimer>& timer : timers)
        RTimerManager::RemoveTimer(timer);
    state->_numEnemiesToSpawn = 0;
}

// Enemies and drops are destroyed, while friends are only made inactive and come back with
// HidePlayerNpc(false).
void RUnitManager::HideFriendUnitsAndClearScene() {
    DestroyAllNPC(false);
    HidePlayerNpc(true);
    DropWeaponManager::DestoryAllWeapon();
    DropItemManager::DestroyAllItem();
    DropItemManager::DestroyAllDropItems();
}

void RUnitManager::HidePlayerNpc(bool isHide) {
    // By index: a unit that wakes may make units.
    for (std::size_t i = 0; i < state->FriendList.size(); ++i) {
        RUnit* unit = state->FriendList[i].Get();
        // Entries whose unit is gone stay in the list until the next sweep, hence the null check.
        if (unit == nullptr) continue;
        unit->GetObject().SetActive(!isHide);
        // Behaviour is started only after the object is active again. Units that are not an RNPC
        // have none to start.
        if (!isHide)
            if (auto* npc = dynamic_cast<RNPC*>(unit); npc != nullptr) npc->StartBehaviour();
    }
}

void RUnitManager::RemoveFromTotemSlots(const RUnit* unit) {
    if (unit == nullptr) return;
    for (TotemSlot& slot : state->TotemSlots) {
        // Only the reference is cleared: the slot stays enabled and keeps its level, so
        // CreateTotem can use it again. A unit sits in one slot at most, which ends the search.
        if (slot.totem == unit) {
            slot.totem.Reset();
            return;
        }
    }
}

// A flagged unit keeps its place in list and index until this runs, so a death in the middle of a
// loop over the list does not shift the units behind it.
void RUnitManager::DespawnFlaggedUnits() {
    SweepList(state->EnemyList, state->EnemyIndex);
    SweepList(state->FriendList, state->FriendIndex);
}

// --- unit flags ------------------------------------------------------------------------------------

bool RUnitManager::IsBoss(std::uint32_t flag) {
    // Rank 2 is a boss and rank 0 a basic unit; a unit of another rank is neither, so one test is
    // not the opposite of the other.
    return Nibble(flag, kRank) == 2u;
}

bool RUnitManager::IsBasicUnit(std::uint32_t flag) {
    return Nibble(flag, kRank) == 0u;
}

bool RUnitManager::IsBossType(std::int32_t unitType) {
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(unitType);
    // An unknown type or an empty flag is no boss, and IsBasicUnitType counts it as basic: both
    // answer as for a flag of 0.
    return row != nullptr && !row->UnitFlag.empty() && IsBoss(RUnitDataData::ParseUnitFlag(row->UnitFlag));
}

bool RUnitManager::IsBasicUnitType(std::int32_t unitType) {
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(unitType);
    return row == nullptr || row->UnitFlag.empty() ||
           IsBasicUnit(RUnitDataData::ParseUnitFlag(row->UnitFlag));
}

bool RUnitManager::IsMeleeUnit(std::uint32_t flag) {
    return Nibble(flag, kAttackStyle) == 0u;
}

void RUnitManager::SetToMeleeUnit(RUnit& unit) {
    // Clears the attack-style nibble and keeps the rest: 0x1210 becomes 0x1200.
    unit.unitFlag &= ~0xF0u;
}

void RUnitManager::SetToRangedUnit(RUnit& unit) {
    // The nibble is cleared before the 1 goes in, or an old value would mix with it: 0x20 with
    // 0x10 added would read as 3 instead of 1.
    unit.unitFlag = (unit.unitFlag & ~0xF0u) | 0x10u;
}

bool RUnitManager::IsAlive(std::uint32_t flag) {
    // Tells a creature from a totem or tower by the kind nibble and says nothing about health: a
    // dead creature still passes. Death is unitState.isDead.
    return Nibble(flag, kKind) == 0u;
}

bool RUnitManager::IsTotem(std::uint32_t flag) {
    return Nibble(flag, kKind) == 2u;
}

bool RUnitManager::IsTower(std::uint32_t flag) {
    return Nibble(flag, kKind) == 3u;
}

bool RUnitManager::IsPhantom(std::uint32_t flag) {
    return Nibble(flag, kPhantom) == 1u;
}

void RUnitManager::SetPhantom(RUnit& unit, bool isPhantom) {
    if (isPhantom) {
        // For a flag of 0x0210 this gives 0x1210, which IsPhantom reads as 1.
        unit.unitFlag |= 0x1000u;
    } else {
        unit.unitFlag &= ~0xF000u;
    }
    // The state is kept in two places, since IsPhantom reads the flag and the searches read
    // unitState. Setting only one of them would make the two disagree.
    unit.unitState.isPhantom = isPhantom;
}

bool RUnitManager::IsFamiliar(std::uint32_t flag) {
    return Nibble(flag, kFamiliar) == 1u;
}

// --- searches ----------------------------------------------------------------------------------------

bool RUnitManager::IsEnemyInRange(RNPC& npc, float range) {
    const Vector3 at = PositionOf(npc);
    RUnit* taken = nullptr;
    // A unit of the player's side looks only at enemies. Any other unit weighs the player, then
    // the friends, then the tower.
    if (npc.clanType == ClanTypeEnum::Player) {
        float best = 0.0f;
        // The range is capped at kSearchDistance, so a larger one does not widen the search.
        const int i = state->EnemyIndex.Nearest(at, std::min(range, kSearchDistance), true, Living, best);
        if (i >= 0) taken = state->EnemyList[static_cast<std::size_t>(i)].Get();
    } else {
        RUnit* hero = state->RPlayerObj.Get();
        if (hero == nullptr) return false;
        float best = kSearchDistance;
        // The player is taken only when strictly nearer than the range, and its distance then
        // limits the friend search below.
        if (const float d = UnitSearchIndex::Distance(at, PositionOf(*hero), RPlayer::colliderRadius());
            d < range) {
            taken = hero;
            best = d;
        }
        float friendBest = best;
        const int i = state->FriendIndex.Nearest(
            at, std::min(range, best), true,
            [](const RUnit& unit) { return LivingNoPhantom(unit) && unit.RUnitType != kStoneTowerType; },
            friendBest);
        if (i >= 0) taken = state->FriendList[static_cast<std::size_t>(i)].Get();
        Ruvan::StoneTower* tower = state->StoneTower.Get();
        // The tower is the last choice, taken only when neither the player nor a friend was found.
        // A boss does not pick it at all.
        if (taken == nullptr && tower != nullptr && !tower->unitState.isDead && !IsBoss(npc.unitFlag) &&
            UnitSearchIndex::Distance(at, PositionOf(*tower), tower->colliderRadius) < range)
            taken = tower;
    }
    if (taken == nullptr) return false;
    // Alert position and target change only on success; after a false result the unit keeps the
    // ones it had.
    npc.SetAlert(PositionOf(*taken));
    npc.SetTarget(taken);
    return true;
}

bool RUnitManager::IsDangerEnemyInRange(RNPC& npc, float range) {
    RUnit* hero = state->RPlayerObj.Get();
    if (hero == nullptr) return false;
    // Unlike IsEnemyInRange, this looks at the player and the friends whatever the unit's own
    // clan, and sets an alert position but no target.
    const Vector3 at = PositionOf(npc);
    // A found flag rather than "the position is not zero": a unit at the origin is found too.
    bool found = false;
    Vector3 foundPos(0.0f);
    float best = kSearchDistance;
    const Vector3 heroPos = PositionOf(*hero);
    if (const float d = UnitSearchIndex::Distance(at, heroPos, RPlayer::colliderRadius()); d < range) {
        found = true;
        foundPos = heroPos;
        best = d;
    }
    float friendBest = best;
    const int i = state->FriendIndex.Nearest(
        at, std::min(range, best), true,
        [](const RUnit& unit) { return Living(unit) && unit.RUnitType <= kLastCreatureType; }, friendBest);
    if (i >= 0) {
        found = true;
        foundPos = PositionOf(*state->FriendList[static_cast<std::size_t>(i)].Get());
    }
    if (!found) return false;
    npc.SetAlert(foundPos);
    return true;
}

void RUnitManager::GetUnitsInGroundRange(Vector3 pos, float radius, std::vector<RUnit*>& units) {
    // Results are added behind what the caller's vector already holds: the player first, then
    // enemies, then friends. Both sides are gathered, so a caller after one side has to filter by
    // clan.
    if (RUnit* hero = state->RPlayerObj.Get();
        hero != nullptr &&
        UnitSearchIndex::GroundDistance(pos, PositionOf(*hero), RPlayer::colliderRadius()) < radius)
        units.push_back(hero);
    const auto append = [&units](RUnit& unit) { units.push_back(&unit); };
    state->EnemyIndex.WithinGround(pos, radius, Living, append);
    state->FriendIndex.WithinGround(pos, radius, LivingNoPhantom, append);
}

RUnit* RUnitManager::GetNearestEnemy(ClanTypeEnum myClan, Vector3 checkPos) {
    return NearestEnemy(myClan, checkPos, false);
}

RUnit* RUnitManager::GetNearestAliveEnemy(ClanTypeEnum myClan, Vector3 checkPos) {
    return NearestEnemy(myClan, checkPos, true);
}

bool RUnitManager::IsTargetInfront(RNPC& npc) {
    // A unit that is not alert has no position to test, and one without a weapon has no reach.
    if (!npc.GetIsAlert() || npc.weapon == nullptr) return false;
    const RHitObjectDataData* row = RDataSaver::RHitObjectDataDic().TryGet(npc.weapon->data.RHitObjectType);
    if (row == nullptr) return false;
    const Vector3 toAlert = npc.GetAlertPos() - PositionOf(npc);
    // The angle is taken from the fixed direction -kForward, not from the way the unit faces. A
    // point straight along it gives 0 and passes; one at a right angle gives 90 and fails.
    return glm::length(toAlert) < row->radius && engine::Angle(-engine::kForward, toAlert) < 60.0f;
}

RNPC* RUnitManager::GetNpc(std::int32_t npcID) {
    // Only enemies are searched, so the id of a friend or of the player gives null.
    for (const engine::Ref<RUnit>& ref : state->EnemyList)
        if (RUnit* unit = ref.Get(); unit != nullptr && unit->ID == npcID) return dynamic_cast<RNPC*>(unit);
    return nullptr;
}

RUnit* RUnitManager::GetUnitToFollow(const RUnit* me) {
    // The followers form a chain behind the player. With A and B in the list, A follows the
    // player, B follows A and a newcomer follows B. If A is gone it is skipped and B follows the
    // player.
    RUnit* ahead = RPlayer::Instance();
    for (const PooledRef<RUnit>& follower : state->FollowerList) {
        RUnit* unit = follower.Get();
        if (unit == nullptr) continue;
        if (unit == me) return ahead;
        ahead = unit;
    }
    // Not in the chain: behind its end.
    return ahead;
}

void RUnitManager::DamageAllEnemies(float damage) {
    // By index: a death may make units.
    for (std::size_t i = 0; i < state->EnemyList.size(); ++i) {
        RUnit* unit = state->EnemyList[i].Get();
        // The dead are skipped, so they take no second hit and show no effect. Units that a death
        // adds to the enemy list are reached later in this loop and take the damage too.
        if (unit == nullptr || unit->unitState.isDead) continue;
        unit->SetHP(unit->GetHP() - damage);
        const Vector3 at = PositionOf(*unit);
        RRenderUtils::SpawnParticle(kDamageAllEffect, true, nullptr, true,
                                    at + Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f), false);
        // The setting hides only the number; the damage and the particle come regardless.
        if (state->showDamageNumber)
            RUIManager::ShowFlyPopup(ShortestText(damage), at, kDamageAllTextSize, Vector3(0.0f),
                                     kDamageAllTextStyle);
    }
}

// --- game time ---------------------------------------------------------------------------------------

void RUnitManager::PauseTime() {
    // Pauses are not counted: a second call does nothing, and one ResumeTime ends them all.
    if (state->_pauseTime) return;
    state->_pauseTime = true;
    engine::Time::SetTimeScale(0.0f);
}

void RUnitManager::ResumeTime() {
    // Without a pause this leaves the time scale alone, so it does not cut slow motion short.
    // After a pause the scale is 1, whatever it was before.
    if (!state->_pauseTime) return;
    state->_pauseTime = false;
    engine::Time::SetTimeScale(1.0f);
}

bool RUnitManager::IsTimePaused() {
    return state->_pauseTime;
}

void RUnitManager::SetTimeScale(float v) {
    engine::Time::SetTimeScale(v);
    // The physics step shrinks with the time scale, which keeps the number of steps per real
    // second. At 0.5, half as much game time passes in steps half as long.
    engine::Time::SetFixedDeltaTime(kFixedStep * v);
}

void RUnitManager::SetTimeScaleWithTime(float v, float t) {
    SetTimeScale(v);
    // The duration is only stored here; this method does not wait or set the scale back.
    state->_timeScaleTimer = t;
}

// --- mana --------------------------------------------------------------------------------------------

void RUnitManager::ChargeMana(std::int32_t num, bool fromCrystal) {
    RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    if (fromCrystal) {
        GameEventManager* events = GameEventManager::Instance();
        if (events != nullptr && !events->IsDone(kTutorialManaCrystal)) {
            // Marked done at once, so a second crystal picked up during the delay does not start a
            // second timer. DoTutorial later shows the screen and saves the flag.
            events->SetDone(kTutorialManaCrystal);
            RTimerManager::AddTimer(kTutorialDelay, [] {
                // The manager is looked up again when the timer fires, as the one from the pickup
                // may be gone by then.
                if (GameEventManager* manager = GameEventManager::Instance(); manager != nullptr)
                    manager->DoTutorial(kTutorialManaCrystal);
            });
        }
    } else {
        // Charges from other sources need an active item and count once per wave. A crystal has
        // neither limit and does not use up the wave's charge.
        if (RPlayer::ActiveItemList().empty() || state->_manaChargedForThisWave) return;
        state->_manaChargedForThisWave = true;
    }
    hero->SetMana(hero->GetMana() + num);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ChargeEffect();
}

// --- the run -------------------------------------------------------------------------------------------

std::int32_t RUnitManager::GetFlowLevel() {
    const RPlayer* hero = RPlayer::Instance();
    // A saved level of 3, a difficulty of 2, a wave adjustment of -1 and one new game plus give 3
    // + 2 - 1 + 10 = 14. Without a player the difficulty counts as 0.
    return state->_FlowLevel + (hero != nullptr ? hero->difficulty : 0) + state->_DynamicFlowLevel +
           10 * state->NewGamePlusCount;
}

std::int32_t RUnitManager::GetRawFlowLevel() {
    // The saved part alone, without difficulty, wave adjustment or new game plus.
    return state->_FlowLevel;
}

std::string RUnitManager::GetRunDataPath() {
    return engine::DataFolder::PathText() + kRunDataFile;
}

bool RUnitManager::HasRunData() {
    // Only the file's presence is tested; its content is not read, so a true result does not
    // promise a readable run.
    return engine::Files::Exists(GetRunDataPath());
}

// --- the run's state -------------------------------------------------------------------------------------

std::vector<RUnitManager::LightEntry>& RUnitManager::Lights() {
    // This and the accessors below hand out references into the shared state: a write through one
    // takes effect at once, with no check and no notice to others.
    return state->Lights;
}
engine::Ref<engine::Transform>& RUnitManager::ScenePanel() {
    return state->ScenePanel;
}
RUnitManager::MapPrefabEnum& RUnitManager::CurrentScene() {
    return state->CurrentScene;
}
bool& RUnitManager::isInSafeHouse() {
    return state->isInSafeHouse;
}
bool& RUnitManager::isInBattle() {
    return state->isInBattle;
}
std::int32_t& RUnitManager::NumWavesInLevel() {
    return state->NumWavesInLevel;
}
std::int32_t& RUnitManager::ThisLevelNum() {
    return state->ThisLevelNum;
}
std::int32_t& RUnitManager::ThisWaveNum() {
    return state->ThisWaveNum;
}
std::int32_t& RUnitManager::NewGamePlusCount() {
    return state->NewGamePlusCount;
}
bool& RUnitManager::IsHurtInWave() {
    return state->IsHurtInWave;
}
float& RUnitManager::NumHPHurtInWave() {
    return state->NumHPHurtInWave;
}
bool& RUnitManager::IsKubiBeatInLevel() {
    return state->IsKubiBeatInLevel;
}
bool& RUnitManager::IsKubiShowedInWave() {
    return state->IsKubiShowedInWave;
}
std::int32_t& RUnitManager::LastKubiCheckFlag() {
    return state->LastKubiCheckFlag;
}
bool& RUnitManager::IsPiggyBankOpen() {
    return state->IsPiggyBankOpen;
}
// Belongs with EnemyCreateTimers: code that drops pending timers has to correct this count as
// well, as DestroyAllNPC does.
std::int32_t& RUnitManager::_numEnemiesToSpawn() {
    return state->_numEnemiesToSpawn;
}
std::int32_t& RUnitManager::_coinsDropIncreaseCount() {
    return state->_coinsDropIncreaseCount;
}
// While true, ChargeMana refuses charges that do not come from a crystal, so it has to be cleared
// for a new wave.
bool& RUnitManager::_manaChargedForThisWave() {
    return state->_manaChargedForThisWave;
}
RUnitManager::SceneAttributeEnum& RUnitManager::ThisScene() {
    return state->ThisScene;
}
float& RUnitManager::_secretRoomChance() {
    return state->_secretRoomChance;
}
std::vector<engine::Ref<engine::SceneObject>>& RUnitManager::_portals() {
    return state->_portals;
}
engine::Ref<engine::SceneObject>& RUnitManager::_nextWaveTrigger() {
    return state->_nextWaveTrigger;
}
std::vector<std::shared_ptr<RTimer>>& RUnitManager::EnemyCreateTimers() {
    return state->EnemyCreateTimers;
}
float& RUnitManager::_playerDieDelayTimer() {
    return state->_playerDieDelayTimer;
}
float& RUnitManager::_stoneTowerDieDelayTimer() {
    return state->_stoneTowerDieDelayTimer;
}
bool& RUnitManager::isGameOverPoped() {
    return state->isGameOverPoped;
}
bool& RUnitManager::isLoadRun() {
    return state->isLoadRun;
}
float& RUnitManager::runTimer() {
    return state->runTimer;
}
float& RUnitManager::levelTimer() {
    return state->levelTimer;
}
std::int32_t& RUnitManager::StartDifficulty() {
    return state->StartDifficulty;
}
std::int32_t& RUnitManager::KillCount() {
    return state->KillCount;
}
std::int32_t& RUnitManager::CoinCount() {
    return state->CoinCount;
}
std::int32_t& RUnitManager::PurchaseCount() {
    return state->PurchaseCount;
}
std::int32_t& RUnitManager::RenewStoreCount() {
    return state->RenewStoreCount;
}
std::int32_t& RUnitManager::KillerUnitType() {
    return state->KillerUnitType;
}
std::int32_t& RUnitManager::LoadRunCount() {
    return state->LoadRunCount;
}
float& RUnitManager::DamageAmount() {
    return state->DamageAmount;
}
float& RUnitManager::_camRefV() {
    return state->_camRefV;
}
bool& RUnitManager::_isTrackingEnabled() {
    return state->_isTrackingEnabled;
}
// Read-only, unlike most accessors here, because an entry added or erased without its index
// counterpart would shift the search results.
const std::vector<engine::Ref<RUnit>>& RUnitManager::EnemyList() {
    return state->EnemyList;
}
const std::vector<engine::Ref<RUnit>>& RUnitManager::FriendList() {
    return state->FriendList;
}
// Gives the index itself for changing. Its user must keep entry i matching EnemyList[i].
UnitSearchIndex& EnemySearchIndex() {
    return state->EnemyIndex;
}
UnitSearchIndex& FriendSearchIndex() {
    return state->FriendIndex;
}
// May be empty: before CreateStoneTower, after it failed, and after DestroyAllNPC(true).
PooledRef<Ruvan::StoneTower>& RUnitManager::StoneTower() {
    return state->StoneTower;
}
std::vector<TotemSlot>& RUnitManager::TotemSlots() {
    return state->TotemSlots;
}
std::vector<PooledRef<RUnit>>& RUnitManager::FollowerList() {
    return state->FollowerList;
}
std::vector<std::int32_t>& RUnitManager::WaitList() {
    return state->WaitList;
}
// Empty until CreatePlayer has succeeded, so callers check it before use.
engine::Ref<RUnit>& RUnitManager::RPlayerObj() {
    return state->RPlayerObj;
}
bool& RUnitManager::showDamageNumber() {
    return state->showDamageNumber;
}
std::map<std::string, float>& RUnitManager::_MusicTimes() {
    return state->_MusicTimes;
}
std::string& RUnitManager::_battleMusicName() {
    return state->_battleMusicName;
}
float& RUnitManager::_timeScaleTimer() {
    return state->_timeScaleTimer;
}
// Writing this flag alone does not stop or start time; PauseTime and ResumeTime change flag and
// time scale together.
bool& RUnitManager::_pauseTime() {
    return state->_pauseTime;
}
std::int32_t& RUnitManager::_FlowLevel() {
    return state->_FlowLevel;
}
// Added to the result of GetFlowLevel, but not to GetRawFlowLevel.
std::int32_t& RUnitManager::_DynamicFlowLevel() {
    return state->_DynamicFlowLevel;
}
std::int32_t& RUnitManager::_FailCount() {
    return state->_FailCount;
}
std::int32_t& RUnitManager::_WinCount() {
    return state->_WinCount;
}
// Empty until the Loading status is entered, and still empty afterwards when the UICanvas template
// is missing.
engine::Ref<engine::SceneObject>& RUnitManager::UIManager() {
    return state->UIManager;
}

// Placed by the game scene on "RuvanUtilsGO" with the scene's settings.
STONETOWER_COMPONENT(RUnitManager, c) {
    // The quoted names are the keys under which the scene's content gives these settings, so
    // renaming one means changing the content too.
    c.Field("SceneShowPanel", &RUnitManager::SceneShowPanel)
        .Field("StartCoins", &RUnitManager::StartCoins)
        .Field("InfinitMana", &RUnitManager::InfinitMana)
        .Field("Invincible", &RUnitManager::Invincible)
        .Field("FreeChoice", &RUnitManager::FreeChoice);
}

}  // namespace Ruvan
