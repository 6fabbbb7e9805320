// The run's life on the unit manager: the first store, waves and levels, the flow level and its
// saved counters, the once-a-wave mana charge, the game over and the restart. The state lives in
// RUnitManager.cpp.

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/services/Preferences.h"
#include "framework/controls/ControlManager.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "npcs/tower/StoneTower.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"
#include "units/manager/RunAnalytics.h"
#include "units/rooms/MysticSpringMap.h"
#include "units/rooms/PlatoCircleRoom.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using M = RUnitManager;

// The bound in both directions: the dynamic level stays within -5 to 5.
constexpr std::int32_t kMaxDynamicFlowLevel = 5;

// Writes the level and both counters together, so a stored streak belongs to the stored level. The
// dynamic level is not among them; it lasts for the run and GameOver sets it to 0.
void SaveFlowLevel() {
    engine::Preferences::SetInt("FlowLevel", M::_FlowLevel());
    engine::Preferences::SetInt("FailCount", M::_FailCount());
    engine::Preferences::SetInt("WinCount", M::_WinCount());
    engine::Preferences::Save();
}

// A tutorial shown a moment later (the status change or the clearing has settled by then).
void DoTutorialLater(float delay, std::int32_t eid, bool fadeInJoystick) {
    // The arguments are captured by value, as the timer fires after this call has returned. Both
    // managers are looked up when it fires, and the joystick fades in even if there is no event
    // manager.
    RTimerManager::AddTimer(delay, [eid, fadeInJoystick] {
        if (GameEventManager* events = GameEventManager::Instance(); events != nullptr)
            events->DoTutorial(eid);
        if (ControlManager* controls = ControlManager::Instance(); fadeInJoystick && controls != nullptr)
            controls->JoystickFadeIn(0.1f);
    });
}

// Without an event manager a tutorial counts as done, so callers do not queue one that nobody
// could show.
bool IsTutorialDone(std::int32_t eid) {
    const GameEventManager* events = GameEventManager::Instance();
    return events == nullptr || events->IsDone(eid);
}

std::string SceneName() {
    return EnumName(M::ThisScene());
}

// The companions waiting for the wave join it.
void JoinWaitingCompanions() {
    RUnit* hero = M::RPlayerObj().Get();
    bool recall = false;
    // Works on a copy, so that creating an NPC may change the wait list without upsetting the
    // loop.
    const std::vector<std::int32_t> waiting = M::WaitList();
    for (const std::int32_t type : waiting) {
        if (type == M::kCompanionType) {
            if (hero == nullptr) continue;
            const engine::Transform& at = hero->GetObject().GetTransform();
            // The companion appears 3 units in front of the hero, while the fatty below appears 2
            // units behind the unit it follows, or behind the hero when there is none to follow.
            M::CreateNPC(M::ClanTypeEnum::Player, type, at.GetPosition() + at.GetForward() * 3.0f);
        } else if (type == M::kFattyType) {
            const RUnit* leader = M::GetUnitToFollow(nullptr);
            if (leader == nullptr) leader = hero;
            if (leader == nullptr) continue;
            const engine::Transform& at = leader->GetObject().GetTransform();
            M::CreateNPC(M::ClanTypeEnum::Player, type, at.GetPosition() - at.GetForward() * 2.0f);
        } else if (type == M::kGuardType) {
            // Several waiting guards lead to a single recall, made after the loop.
            recall = true;
        }
    }
    if (recall)
        if (StoneTower* tower = M::StoneTower().Get(); tower != nullptr) tower->RecallUnits();
    // Entries that could not be placed, for want of a hero or leader, are dropped as well and not
    // tried again next wave.
    M::WaitList().clear();
}

}  // namespace

// Holds from GameOver's reset until the first wave raises the number. A new pass begins at level 1
// with wave 1, set by NewLevel, so it does not count as a new run.
bool RUnitManager::IsNewRun() {
    return ThisLevelNum() == 1 && ThisWaveNum() == 0;
}

// The room is also kept in the preferences. LoadRunData compares that value with the first room to
// tell whether the run was left during a battle, so it has to read it before calling this.
void RUnitManager::SetCurrentScene(MapPrefabEnum scene) {
    CurrentScene() = scene;
    engine::Preferences::SetInt("LastScene", static_cast<int>(scene));
    engine::Preferences::Save();
}

void RUnitManager::ResetStatistics() {
    StartDifficulty() = 0;
    KillCount() = 0;
    DamageAmount() = 0.0f;
    CoinCount() = 0;
    PurchaseCount() = 0;
    RenewStoreCount() = 0;
    KillerUnitType() = 0;
    LoadRunCount() = 0;
}

void RUnitManager::IncreaseFlowLevel() {
    ++_FlowLevel();
    engine::Preferences::SetInt("FlowLevel", _FlowLevel());
    engine::Preferences::Save();
}

void RUnitManager::DecreaseFlowLevel() {
    --_FlowLevel();
    engine::Preferences::SetInt("FlowLevel", _FlowLevel());
    engine::Preferences::Save();
}

// Clamped at 5, so a sixth unhurt wave in a row changes nothing. The decrease below stops at -5 in
// the same way.
void RUnitManager::IncreaseDynamicFlowLevel() {
    _DynamicFlowLevel() = std::min(kMaxDynamicFlowLevel, _DynamicFlowLevel() + 1);
}

void RUnitManager::DecreaseDynamicFlowLevel() {
    _DynamicFlowLevel() = std::max(-kMaxDynamicFlowLevel, _DynamicFlowLevel() - 1);
}

void RUnitManager::ReduceFlowLevelForFailed(std::int32_t npg) {
    // Losses in a later pass leave the flow level and both counters alone.
    if (npg >= 1) return;
    _WinCount() = 0;
    ++_FailCount();
    // Levels 1 to 3 forgive one loss. The second takes level 3 down to 1, 2 to 1 and 1 to 0. At
    // any other level a single loss takes one off at once: 5 becomes 4, and 0 becomes -1.
    if (_FlowLevel() >= 1 && _FlowLevel() <= 3) {
        if (_FailCount() >= 2) {
            _FlowLevel() -= _FlowLevel() == 3 ? 2 : 1;
            _FailCount() = 0;
        }
    } else {
        --_FlowLevel();
        _FailCount() = 0;
    }
    SaveFlowLevel();
}

void RUnitManager::IncreaseFlowLevelForBeatLevel(std::int32_t npg, std::int32_t level) {
    if (npg > 0 || level != MaxLevelNum) return;
    _FailCount() = 0;
    ++_WinCount();
    // A win lifts a negative level straight to 0, so -3 becomes 0 and not -2. Levels 0 to 2 rise
    // by one per win. From level 3 up it takes three wins with no first-pass loss between them,
    // since a loss sets the win count to 0.
    if (_FlowLevel() < 0) {
        _FlowLevel() = 0;
        _WinCount() = 0;
    } else if (_FlowLevel() <= 2 || _WinCount() >= 3) {
        ++_FlowLevel();
        _WinCount() = 0;
    }
    SaveFlowLevel();
}

// With full mana, or without a hero, no charge is needed.
bool RUnitManager::IsChargeNeeded() {
    const RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && hero->GetMana() < hero->GetMaxMana();
}

void RUnitManager::EnterFirstStore() {
    // The file is read just for a continued run. When LoadRunData returns false it has not yet
    // changed any run state, so the other branch can begin a new run from what SetUpRun prepared.
    if (isLoadRun() && LoadRunData()) {
        HidePlayerNpc(true);
        RunAnalytics::LoadRun();
    } else {
        if (isLoadRun()) {
            // Nothing could be continued: a new run, with the decoys a new run has.
            isLoadRun() = false;
            CreateTotem(kStrawDecoyType, 0);
            CreateTotem(kStrawDecoyType, 2);
        }
        SetCurrentScene(MapPrefabEnum::NorStoreMap);
    }
    HideFriendUnitsAndClearScene();
    // The Store status keeps Update from running its wave logic while the hero is in the room.
    RGameManager::ChangeStatus(GameStatusEnum::Store, 0.0f, GameStatusEnum::None);
    // Either branch has set the current room by now: the loaded one from the record, the new one
    // to NorStoreMap.
    ChangeScene(CurrentScene());
    ControlManager* controls = ControlManager::Instance();
    if (controls != nullptr) controls->JoystickFadeIn(1.5f);
    ResetCameraPosition();
    if (!IsTutorialDone(kTutorialJoystick)) DoTutorialLater(0.5f, kTutorialJoystick, true);
}

void RUnitManager::StartNextWave() {
    // Must be tested before NewWave raises the wave number, after which the run no longer looks
    // new. The timers and the starting difficulty are thus taken once per run; a continued run
    // past wave 0 keeps its loaded values.
    if (IsNewRun()) {
        runTimer() = engine::Time::GetTime();
        levelTimer() = engine::Time::GetTime();
        StartDifficulty() = GetRawFlowLevel();
        RunAnalytics::RunStart();
    }
    DestroyPortals(true);
    // Zero means the count is not yet decided, as GameOver leaves it. NewLevel and LoadRunData set
    // it themselves.
    if (NumWavesInLevel() == 0) NumWavesInLevel() = GetNumOfWavesInLevel(ThisLevelNum(), SceneName());
    // With 5 waves in the level, wave 4 leads to NewWave, which makes it 5; from wave 5 the sum is
    // 6 and NewLevel takes over.
    if (ThisWaveNum() + 1 > NumWavesInLevel()) {
        NewLevel();
    } else {
        NewWave();
    }
    // After the wave or level is set up, because NewLevel clears NPCs and would come too late for
    // companions made before it.
    JoinWaitingCompanions();
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr)
        bar->ShowLevel(ThisLevelNum(), ThisWaveNum());
    StoreManager::IncreaseRenewCounts();
}

void RUnitManager::NewWave() {
    HidePlayerNpc(false);
    // Taken before the increment, which would make IsNewRun false.
    const bool firstWave = IsNewRun();
    ++ThisWaveNum();
    IsHurtInWave() = false;
    NumHPHurtInWave() = 0.0f;
    IsKubiShowedInWave() = false;
    _manaChargedForThisWave() = false;
    // StartNextWave sends this case to NewLevel. Any other caller gets the raised number and
    // cleared flags, but no wave.
    if (ThisWaveNum() > NumWavesInLevel()) return;
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->HideNewWaveButton();
    // The two enums share their numbers for battle scenes, so they are compared as integers. The
    // scene is changed when the hero comes from a room and kept when the last wave was fought
    // here.
    if (static_cast<std::int32_t>(CurrentScene()) != static_cast<std::int32_t>(ThisScene()))
        ChangeScene(static_cast<MapPrefabEnum>(ThisScene()));
    if (firstWave) {
        // The run's first wave is held back two seconds; later ones come at once. GameOver empties
        // the timer list, so a pending one is not brought into the next run.
        RTimerManager::AddTimer(2.0f, [] { BringWave(); });
    } else {
        BringWave();
    }
}

void RUnitManager::NewLevel() {
    // Reported before the level number moves on.
    RunAnalytics::BeatLevel();
    DestroyAllNPC(false);
    HidePlayerNpc(false);
    DropWeaponManager::DestoryAllWeapon();
    DropItemManager::DestroyAllItem();
    DropItemManager::DestroyAllDropItems();
    ++ThisLevelNum();
    // The pass wraps to level 1 after the last level. When NewGamePlusCount is 2 it wraps after
    // its first level already: level 1 becomes 2, which is set back to 1 while the count goes to
    // 3.
    if (ThisLevelNum() > MaxLevelNum || (NewGamePlusCount() == 2 && ThisLevelNum() > 1)) {
        ThisLevelNum() = 1;
        ++NewGamePlusCount();
    }
    // The level starts directly at wave 1 without going through NewWave, so the per-wave flags
    // that NewWave clears are cleared here too.
    ThisWaveNum() = 1;
    levelTimer() = engine::Time::GetTime();
    _manaChargedForThisWave() = false;
    IsHurtInWave() = false;
    IsKubiBeatInLevel() = false;
    IsKubiShowedInWave() = false;
    NumHPHurtInWave() = 0.0f;
    LastKubiCheckFlag() = 0;
    _secretRoomChance() = _DefaultSecretRoomChance;
    _battleMusicName().clear();
    // The scene comes first: the wave count depends on its name, and the scene change after that
    // shows it.
    DecideBattleScene();
    NumWavesInLevel() = GetNumOfWavesInLevel(ThisLevelNum(), SceneName());
    ChangeScene(static_cast<MapPrefabEnum>(ThisScene()));
    BringWave();
}

// Takes the run apart: objects and items first, then the counters back to their starting values.
// With removeRunData false the saved file stays, so the run can be continued later.
void RUnitManager::GameOver(bool removeRunData) {
    BlackCamera::CameraColor(1.0f);
    RHitObjectManager::CleanAll();
    DestroyAllNPC(true);
    DropWeaponManager::DestoryAllWeapon();
    RItemManager::allItems().clear();
    DropItemManager::DestroyAllItem();
    DropItemManager::DestroyAllDropItems();
    PlatoCircleRoom::ExchangedItemType() = 0;
    MysticSpringMap::ExchangedItemType() = 0;
    RPlayer::PassiveItemList().clear();
    RPlayer::ActiveItemList().clear();
    RPlayer::WeaponList().clear();
    // Buffs go while the hero still exists; the object is destroyed further down.
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) hero->ClearAllBuffs();
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) {
        page->StopStoneWarning();
        page->HideGuardStoneSign();
    }
    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) bar->HidePortalBar();
    if (auto* bag = RUIManager::GetUI<UIBagPop>(RUIManager::UINameEnum::UIBagPop); bag != nullptr) {
        bag->ResetStatusCard();
        bag->ResetBagCapacity();
    }
    StoreManager::ResetStore();
    if (RUnit* hero = RPlayerObj().Get(); hero != nullptr) engine::Destroy(&hero->GetObject());
    // The reference is emptied along with the object, so Update and FixedUpdate skip the hero
    // until CreatePlayer makes a new one.
    RPlayerObj().Reset();
    RRenderUtils::DespawnAllParticles();

    // Level 1 with wave 0 is what IsNewRun looks for, and 0 waves make StartNextWave look up the
    // count again.
    ThisLevelNum() = 1;
    ThisWaveNum() = 0;
    NumWavesInLevel() = 0;
    _DynamicFlowLevel() = 0;
    isInBattle() = false;
    IsHurtInWave() = false;
    NumHPHurtInWave() = 0.0f;
    IsKubiBeatInLevel() = false;
    IsKubiShowedInWave() = false;
    LastKubiCheckFlag() = 0;
    _manaChargedForThisWave() = false;
    _coinsDropIncreaseCount() = 0;
    IsPiggyBankOpen() = false;
    NewGamePlusCount() = 0;
    _secretRoomChance() = _DefaultSecretRoomChance;
    _battleMusicName().clear();

    DecideBattleScene();
    GoldCount::Reset();
    if (removeRunData) ClearRunData();
    // Drops delayed work of the old run, such as the first wave or a tutorial, which would
    // otherwise fire in the next one.
    RTimerManager::CleanTimerList();
    ResetStatistics();
}

// Removes the saved run too, so the loading that follows has nothing to continue.
void RUnitManager::RestartGame() {
    GameOver(true);
    RGameManager::ChangeStatus(GameStatusEnum::GameLoading, 0.0f, GameStatusEnum::None);
}

}  // namespace Ruvan
