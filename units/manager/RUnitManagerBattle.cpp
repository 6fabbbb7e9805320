// The battle loop of the unit manager: its per-frame and physics steps and the run set-up. The
// state lives in RUnitManager.cpp and is reached through the class's accessors.

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "framework/controls/ControlManager.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/RRenderUtils.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/GoldCount.h"
#include "items/totems/TotemSlot.h"
#include "npcs/followers/Fatty.h"
#include "npcs/tower/StoneTower.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/results/UILosePop.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"
#include "units/manager/RunAnalytics.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using M = RUnitManager;

// By index, against the list's count at each step: units made during an update are updated in the
// same frame. Copies of the pointers are read fresh, since the list may grow (and reallocate).
template <typename Step>
void ForEachByIndex(const std::vector<engine::Ref<RUnit>>& list, Step&& step) {
    // The size is read again on each pass, so a unit appended by the step is visited too, and an
    // entry whose reference gives null is passed over. A step must not erase from the list: the
    // rest would shift down and the next unit would miss its update.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (RUnit* unit = list[i].Get(); unit != nullptr) step(*unit);
}

// The lost run: the event, the saved run deleted before the screen opens, the lose pop-up with its
// reason, and the flow level's adjustment.
void LoseRun(std::int64_t failType, const char* reasonTerm) {
    RunAnalytics::FailGame(failType);
    M::ClearRunData();
    // Keeps Update from losing the run twice: the tower's check and the hero's both test this
    // flag, and it stays set until SetUpRun clears it.
    M::isGameOverPoped() = true;
    UILosePop::FailWord() = engine::Localization::GetTranslation(reasonTerm);
    RUIManager::OpenUI(RUIManager::UINameEnum::UILosePop);
    M::ReduceFlowLevelForFailed(M::NewGamePlusCount());
}

// The once-a-wave rewards: the tower's runes, the piggy bank, the followers' size.
void WaveRewards() {
    if (StoneTower* tower = M::StoneTower().Get(); tower != nullptr) {
        if (tower->zoneReset > 0) tower->HealAllUnits(tower->zoneReset);
        if (tower->zoneDeathTrap > 0) tower->ChargePower();
        if (tower->forcedRecall > 0) tower->RecallUnits();
    }
    RUnit* hero = M::RPlayerObj().Get();
    if (M::IsPiggyBankOpen() && hero != nullptr) {
        // A tenth of the coins, rounded to the nearest whole with halves going up: 4 coins give
        // 0.4, so 0 and no drop; 5 give 0.5, so 1. With 400 coins n is 40, which the drop below
        // cuts to 32.
        const auto n = static_cast<std::int32_t>(std::lround(static_cast<double>(GoldCount::Coin()) * 0.1));
        if (n >= 1) {
            const engine::Vector3 at =
                hero->GetObject().GetTransform().GetPosition() + engine::Vector3(0, 2.5f, 0);
            const float duration = DropItemManager::DropCoins(at, std::min(32, n), true);
            engine::ParticleSystem* effect =
                RRenderUtils::SpawnParticle(M::kPiggyBankEffect, false, nullptr, false, at);
            if (effect != nullptr) {
                engine::Ref<engine::ParticleSystem> held(effect);
                // Stops the effect one second after the duration DropCoins returned. The timer
                // holds a reference rather than the bare pointer, because the particle system may
                // be gone by the time it fires.
                RTimerManager::AddTimer(duration + 1.0f, [held] {
                    if (engine::ParticleSystem* e = held.Get(); e != nullptr) {
                        e->Stop();
                        e->Clear();
                    }
                });
            }
        }
    }
    for (const PooledRef<RUnit>& follower : M::FollowerList())
        if (RUnit* unit = follower.Get(); unit != nullptr && unit->RUnitType == M::kFattyType)
            if (auto* fatty = dynamic_cast<Fatty*>(unit); fatty != nullptr) fatty->ResetScale(true);
}

// The level is beaten: its event, the game's on the last level (and one more first-pass victory),
// then the flow level.
void BeatLevel() {
    GameEventManager* events = GameEventManager::Instance();
    const std::int32_t level = M::ThisLevelNum();
    // An event already done is left alone, so Save runs just for a new mark. Without an event
    // manager nothing is marked.
    const auto markDone = [events](std::int32_t eid) {
        if (events == nullptr || events->IsDone(eid)) return;
        events->SetDone(eid);
        events->Save();
    };
    // The event id is the base plus the level number, so level 3 marks base + 3. ThisLevelNum
    // still names the beaten level here, since NewLevel raises it later.
    markDone(M::kEventBeatLevelBase + level);
    if (level >= M::MaxLevelNum) {
        markDone(M::kEventBeatGame);
        if (M::NewGamePlusCount() == 0) {
            if (!engine::Preferences::HasKey("BeatGameCount"))
                engine::Preferences::SetInt("BeatGameCount", 0);
            engine::Preferences::SetInt("BeatGameCount", engine::Preferences::GetInt("BeatGameCount") + 1);
            engine::Preferences::Save();
        }
    }
    // Called after any beaten level, but the counters change just for the last level of the first
    // pass; the callee checks both.
    M::IncreaseFlowLevelForBeatLevel(M::NewGamePlusCount(), level);
}

// Everything that follows a cleared wave, in its order.
void WaveCleared() {
    RUnit* hero = M::RPlayerObj().Get();
    // The dynamic level moves from flow level 4 up, and not in level 1 of the first pass. An
    // unhurt wave raises it by one. A hurt wave lowers it when the loss exceeds half the maximum:
    // with 100 HP, losing 60 lowers it, while losing 40 leaves it as it is.
    if (M::GetRawFlowLevel() >= 4 && (M::NewGamePlusCount() != 0 || M::ThisLevelNum() != 1)) {
        if (M::IsHurtInWave()) {
            if (hero != nullptr && M::NumHPHurtInWave() > 0.5f * hero->GetMaxHP())
                M::DecreaseDynamicFlowLevel();
        } else {
            M::IncreaseDynamicFlowLevel();
        }
    }
    RHitObjectManager::DestroyAllEnemyHitObjects();
    M::CreatePortals();
    if (GameEventManager* events = GameEventManager::Instance();
        events != nullptr && !events->IsDone(M::kTutorialBreakTime)) {
        // Marked done at once, a second before the tutorial is shown, so a wave cleared in the
        // meantime does not queue it again.
        events->SetDone(M::kTutorialBreakTime);
        RTimerManager::AddTimer(1.0f, [] {
            if (GameEventManager* e = GameEventManager::Instance(); e != nullptr)
                e->DoTutorial(M::kTutorialBreakTime);
        });
    }
    // Waves are left in the level, so the player gets the button for the next one. On the last
    // wave the level counts as beaten instead.
    if (M::ThisWaveNum() < M::NumWavesInLevel()) {
        if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->ShowNewWaveButton();
    } else {
        BeatLevel();
    }
    // NewWave, NewLevel and GameOver clear this flag; once it is set, the rewards are withheld
    // until the next wave. It is tested before the mana charge below.
    if (!M::_manaChargedForThisWave()) WaveRewards();
    if (const RPlayer* player = RPlayer::Instance(); player != nullptr)
        M::ChargeMana(player->manaCharge, false);
    DropItemManager::CollectAllCoins();
    // This ends the clearing: Update calls WaveCleared just while a battle is on, so leaving it
    // true could repeat the rewards on the next frame.
    M::isInBattle() = false;
    // True after the level's last wave: in a level of 5 waves, wave 5 gives 6 > 5. The game then
    // counts as beaten in the last level, or in whichever level is played when NewGamePlusCount is
    // 2, matching the early wrap in NewLevel.
    if (M::ThisWaveNum() + 1 > M::NumWavesInLevel() &&
        (M::NewGamePlusCount() == 2 || M::ThisLevelNum() >= M::MaxLevelNum)) {
        RunAnalytics::BeatGame();
        RUIManager::OpenUI(RUIManager::UINameEnum::UIBeatGamePop);
    }
}

// The thief comes more likely the more pickups lie about: once per change of their count, at most
// once a wave, never again in a level once beaten.
void RollKubi() {
    if (M::IsKubiBeatInLevel() || M::IsKubiShowedInWave() || M::EnemyList().empty()) return;
    const std::int32_t c = DropItemManager::PickableItemCount();
    // The last rolled count is kept while nothing lies about, so going from 3 pickups to 0 and
    // back to 3 does not roll again. NewLevel and GameOver set it back to 0.
    if (c < 1 || c == M::LastKubiCheckFlag()) return;
    M::LastKubiCheckFlag() = c;
    // The chance is a percentage that grows with the square root: 40 pickups give sqrt(1) = 1
    // percent, 160 give sqrt(4) = 2 percent. Four times the pickups thus double the chance.
    if (engine::Random::Range(0.0f, 100.0f) < std::sqrt(static_cast<float>(c) * 0.025f)) {
        M::IsKubiShowedInWave() = true;
        M::CreateEnemy(M::kKubiType, 0.1f);
    }
}

}  // namespace

// A tower that can be reached is lost when it is dead. When the reference gives none, a non-zero
// serial means lost and a zero serial means not lost, so a null reference alone does not end the
// run.
bool RUnitManager::IsStoneTowerLost() {
    if (const Ruvan::StoneTower* tower = StoneTower().Get(); tower != nullptr) return tower->unitState.isDead;
    return StoneTower().Serial() != 0;
}

// One frame of the battle in a fixed order: timers, despawning, enemies, the tower's loss, the
// message bar, friends, the hero, and last the wave state. The wave checks therefore see the lists
// as this frame's updates left them.
void RUnitManager::Update() {
    // A pause freezes the countdowns below as well as the units, since nothing after this line
    // runs.
    if (IsTimePaused()) return;
    const float dt = engine::Time::DeltaTime();
    // The countdown goes on after a pause, although resuming has already set the scale back to 1.
    if (_timeScaleTimer() > 0.0f) {
        _timeScaleTimer() -= dt;
        if (_timeScaleTimer() <= 0.0f) SetTimeScale(1.0f);
    }
    // Done before the lists are walked, so this removal does not shift entries under
    // ForEachByIndex.
    DespawnFlaggedUnits();

    // Living bosses share one bar. Two with 400 of 1000 and 500 of 500 HP give 900 of 1500, or 60
    // percent. A dead boss drops out of both sums, so its lost health does not weigh on the
    // other's share. A total of 0 means no boss, and the bar is hidden.
    float bossTotal = 0.0f;
    float bossSum = 0.0f;
    ForEachByIndex(EnemyList(), [&](RUnit& unit) {
        if (unit.unitState.isDead) {
            unit.RDeadUnitUpdate();
            return;
        }
        unit.RUnitUpdate();
        if (IsBoss(unit.unitFlag)) {
            bossTotal += unit.GetMaxHP();
            bossSum += unit.GetHP();
        }
    });

    if (IsStoneTowerLost()) {
        // Counts down from kStoneTowerDieDelay, set by SetUpRun, so the player sees the tower fall
        // before the pop-up. Once the run is lost, later frames pass this check and go on updating
        // the units.
        _stoneTowerDieDelayTimer() -= dt;
        if (_stoneTowerDieDelayTimer() < 0.0f && !isGameOverPoped()) {
            LoseRun(RunAnalytics::kFailByTower, kFailStoneStolen);
            return;
        }
    }

    if (UIGamingMessageBar* bar = UIGamingMessageBar::Instance(); bar != nullptr) {
        if (bossTotal > 0.0f) {
            if (!bar->IsBossBarActive()) bar->ShowBossBar();
            bar->SetBossBarPercentage(bossSum, bossTotal);
        } else if (bar->IsBossBarActive()) {
            bar->HideBossBar();
        }
        bar->UpdateTimerText();
    }

    ForEachByIndex(FriendList(), [](RUnit& unit) {
        if (unit.unitState.isDead) {
            unit.RDeadUnitUpdate();
        } else {
            unit.RUnitUpdate();
        }
    });

    if (RUnit* hero = RPlayerObj().Get(); hero != nullptr) {
        if (hero->unitState.isDead) {
            // Unlike the tower's timer this one counts up from 0, and it runs while the hero is
            // dead.
            _playerDieDelayTimer() += dt;
            if (_playerDieDelayTimer() > kPlayerDieDelay && !isGameOverPoped()) {
                auto* player = dynamic_cast<RPlayer*>(hero);
                if (player != nullptr && player->IsResurrectable()) {
                    player->DoResurrectionAnimation();
                    // Starts the wait anew, so the next death gets its full delay before it is
                    // judged.
                    _playerDieDelayTimer() = 0.0f;
                } else {
                    LoseRun(RunAnalytics::kFailByHero, kFailHitDown);
                }
            }
            hero->RDeadUnitUpdate();
        } else {
            // The joystick is brought up to date before the hero, so the hero's update follows
            // this frame's input instead of the last one's. A dead hero does not reach this
            // branch.
            if (ControlManager* controls = ControlManager::Instance(); controls != nullptr)
                if (DynamicJoystick* joystick = controls->Joystick.Get(); joystick != nullptr)
                    joystick->UpdateJoystick();
            hero->RUnitUpdate();
        }
    }

    // Units are updated in other states too, such as in the store; just the wave logic below is
    // limited to Gaming.
    if (RGameManager::GetCurrStatus() != GameStatusEnum::Gaming) return;
    if (_portals().empty() && isInBattle()) {
        // Three things must hold: no enemy left to spawn, an empty enemy list, and finished drops.
        // Dead enemies still in the list hold the clearing back until they are removed from it.
        if (_numEnemiesToSpawn() <= 0 && EnemyList().empty() && DropItemManager::IsAllDropDone())
            WaveCleared();
        RollKubi();
    }
    // The start of a battle is read from the lists: enemies are present while portals are still
    // open. The flag is set and the portals go, which lets the clearing check above run from the
    // next frame on.
    if (!_portals().empty() && !isInBattle() && !EnemyList().empty()) {
        isInBattle() = true;
        DestroyPortals(true);
    }
}

// The physics step has no pause check of its own, unlike Update. The camera comes last, after the
// units and the hero have taken their step.
void RUnitManager::FixedUpdate() {
    ForEachByIndex(EnemyList(), [](RUnit& unit) { unit.RUnitFixedUpdate(); });
    ForEachByIndex(FriendList(), [](RUnit& unit) { unit.RUnitFixedUpdate(); });
    if (RUnit* hero = RPlayerObj().Get(); hero != nullptr) hero->RUnitFixedUpdate();
    UpdateCamera();
}

void RUnitManager::SetUpRun() {
    BlackCamera::CameraColor(1.0f);
    if (engine::Image* cover = BlackCamera::SelfImage().Get(); cover != nullptr)
        engine::UITweens::ColorTo(*cover, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), kCoverFade);
    // Fills the list with fresh slots, dropping totems held from an earlier run. It must precede
    // CreateTotem and the loading in EnterFirstStore, which work on slots that exist.
    TotemSlots().assign(MaxTotemSlots, TotemSlot{});
    DestroyAllNPC(true);
    RHitObjectManager::Initialize();
    // The hero and the tower are made before EnterFirstStore, because loading a run fills in a
    // hero and a tower that already exist and creates neither.
    CreatePlayer();
    CreateStoneTower();
    // A new run starts with decoys in slots 0 and 2. A continued one gets its totems from the
    // saved friends; should the loading fail, EnterFirstStore makes these two instead.
    if (!isLoadRun()) {
        CreateTotem(kStrawDecoyType, 0);
        CreateTotem(kStrawDecoyType, 2);
    }
    EnterFirstStore();
    // The two delays start from opposite ends: the hero's counts up from 0, the tower's down from
    // its full length.
    _playerDieDelayTimer() = 0.0f;
    _stoneTowerDieDelayTimer() = kStoneTowerDieDelay;
    isGameOverPoped() = false;
    // Made once now, so its first opening in play is quick.
    RUIManager::OpenUI(RUIManager::UINameEnum::UIBagPop);
    if (auto* bag = RUIManager::GetUI<UIBagPop>(RUIManager::UINameEnum::UIBagPop); bag != nullptr) {
        bag->ToItemPanel();
        bag->ToStatusPanel();
        bag->ToWeaponPanel();
    }
    RUIManager::CloseUI(RUIManager::UINameEnum::UIBagPop);
}

}  // namespace Ruvan
