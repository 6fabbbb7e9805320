/*
 * Runs the game's status as a chain of phases: Exit of the old status, then Enter and Stay of the
 * new one. ChangeStatus drops a request, postpones it on a timer or starts the Exit phase.
 * ChangeStatusInternal announces each phase to the listeners, and their acknowledgements come back
 * by signal to GameStatusHandleFinish, which starts the next phase once _ListenerCount of them
 * have arrived. The machine's values sit in one process-wide object that the static methods and
 * timer callbacks share.
 */
#include "framework/status/RGameManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/assets/RAssetManager.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"

namespace Ruvan {
namespace {

constexpr float kRetryDelay = 0.01f;
constexpr float kHomeRequestDelay = 0.1f;
constexpr const char* kHomeMusic = "the_other_side_of_the_door";
constexpr const char* kAudioManagerName = "AudioManager";

// All of it is process-long: a run's end changes none of it (a restart is a status change).
struct State {
    // The status machine.
    GameStatusEnum CurrStatus = GameStatusEnum::None;
    ActionStatusEnum CurrActionStatus = ActionStatusEnum::Enter;
    GameStatusEnum LastStatus = GameStatusEnum::None;
    // The status being announced: the old one during Exit, the new one during Enter and Stay.
    // Acknowledgements are matched against it.
    GameStatusEnum _ChangingStatus = GameStatusEnum::None;
    // Holds the target while Exit runs; it becomes CurrStatus when Exit is fully acknowledged.
    GameStatusEnum _NextStatus = GameStatusEnum::None;
    // Matching acknowledgements counted so far in the current phase.
    int _ListenerIndex = 0;
    std::vector<GameStatusListener> _StatusChangeAction;
    std::shared_ptr<RTimer> _Timer;  // the pending delayed change
    // The lock that holds back status changes ends at _EffectDurationTS + _EffectDuration.
    float _EffectDuration = 0.0f;
    float _EffectDurationTS = 0.0f;
    // False once MainUI has been entered: later entries end the run first.
    bool _isFirstRun = true;
    // Set by the scene that composes the game.
    std::vector<GameStatusListener> _ConfiguredListeners;
    GameRunHooks _RunHooks;
};
RManagerState<State> state("RGameManager");

}  // namespace

GameStatusEnum RGameManager::GetCurrStatus() {
    return state->CurrStatus;
}
void RGameManager::SetCurrStatus(GameStatusEnum status) {
    state->CurrStatus = status;
}
ActionStatusEnum RGameManager::GetCurrActionStatus() {
    return state->CurrActionStatus;
}
void RGameManager::SetCurrActionStatus(ActionStatusEnum action) {
    state->CurrActionStatus = action;
}
GameStatusEnum RGameManager::GetLastStatus() {
    return state->LastStatus;
}
void RGameManager::SetLastStatus(GameStatusEnum status) {
    state->LastStatus = status;
}

void RGameManager::SetStatusListeners(std::vector<GameStatusListener> listeners) {
    state->_ConfiguredListeners = std::move(listeners);
}

void RGameManager::SetRunHooks(GameRunHooks hooks) {
    state->_RunHooks = std::move(hooks);
}

void RGameManager::Awake() {
    // ChangeStatus accepts a request only in Stay, so with the initial value Enter the first
    // change would be dropped.
    state->CurrActionStatus = ActionStatusEnum::Stay;
    Signals::Get<GameStatusHandleFinishSignal>().AddListener(Instance(),
                                                             &RGameManager::GameStatusHandleFinish);
}

void RGameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    std::string names;
    for (const GameStatusListener& listener : state->_ConfiguredListeners) {
        // The configured list is copied here and the phases use the copy, so SetStatusListeners
        // has to be called before Start.
        state->_StatusChangeAction.push_back(listener);
        names += (names.empty() ? "" : ", ") + listener.name;
    }
    engine::Log::Info(
        engine::Format("RGameManager: {0} status listeners: {1}", state->_StatusChangeAction.size(), names));
    if (state->_StatusChangeAction.size() != static_cast<std::size_t>(_ListenerCount))
        engine::Log::Warning(
            engine::Format("RGameManager: a phase completes with {0} acknowledgements, but {1} "
                           "listeners are registered",
                           _ListenerCount, state->_StatusChangeAction.size()));
}

void RGameManager::OnDestroy() {
    Signals::Get<GameStatusHandleFinishSignal>().RemoveListener(this, &RGameManager::GameStatusHandleFinish);
}

float RGameManager::GetEffectDuration() {
    const float now = engine::Time::GetTime();
    // A lock of 2 s set at 10.0 gives 0.5 at 11.5 and 0 from 12.0 on.
    return std::max(state->_EffectDurationTS + state->_EffectDuration - now, 0.0f);
}

void RGameManager::SetEffectDuration(float seconds) {
    const float now = engine::Time::GetTime();
    // A lock can be extended but not shortened: if it ends at 12.0, a call at 11.0 with 0.5 s
    // changes nothing, while one with 3 s moves the end to 14.0.
    if (now + seconds > state->_EffectDurationTS + state->_EffectDuration) {
        state->_EffectDurationTS = now;
        state->_EffectDuration = seconds;
    }
}

void RGameManager::ChangeStatus(GameStatusEnum status, float delay, GameStatusEnum requireCurrStatus) {
    // Nothing is checked before the wait. The timer calls back with delay 0, and the conditions
    // are then tested against the status of that moment.
    if (delay > 0.0f) {
        DelayChange(status, delay, requireCurrStatus);
        return;
    }
    // Tested again when the timer fires, so a lock extended meanwhile postpones the change once
    // more.
    if (const float lock = GetEffectDuration(); lock > 0.0f) {
        DelayChange(status, lock, requireCurrStatus);
        return;
    }
    // None as the required status means no condition. A request that fails this or either of the
    // next two checks is dropped, not queued.
    if (requireCurrStatus != GameStatusEnum::None && requireCurrStatus != state->CurrStatus) return;
    if (status == state->CurrStatus) return;
    if (state->CurrActionStatus != ActionStatusEnum::Stay) return;
    // A count above 0 in Stay means that acknowledgements are still coming in. Exit would start
    // with that count carried over, so the request is tried again after 0.01 s.
    if (state->_ListenerIndex != 0) {
        DelayChange(status, kRetryDelay, requireCurrStatus);
        return;
    }
    engine::Log::Info(
        engine::Format("RGameManager: {0} -> {1}", EnumName(state->CurrStatus), EnumName(status)));
    // Has to be set before Exit is announced: listeners may acknowledge at once, and
    // GameStatusHandleFinish then reads it inside the call below.
    state->_NextStatus = status;
    ChangeStatusInternal(state->CurrStatus, ActionStatusEnum::Exit);
}

void RGameManager::DelayChange(GameStatusEnum status, float delay, GameStatusEnum requireCurrStatus) {
    // At most one delayed change is kept, so a later request replaces an earlier one still
    // waiting.
    RemoveChangeTimer();
    state->_Timer = RTimerManager::AddTimer(
        delay, [status, requireCurrStatus] { ChangeStatus(status, 0.0f, requireCurrStatus); }, nullptr, {}, 1,
        false, false);
}

void RGameManager::RemoveChangeTimer() {
    if (state->_Timer && !state->_Timer->GetClearFlag()) RTimerManager::RemoveTimer(state->_Timer);
}

void RGameManager::ChangeStatusInternal(GameStatusEnum status, ActionStatusEnum action) {
    // Phase and status are stored before anyone is called, because an acknowledgement sent from
    // inside a handler is compared with both.
    state->CurrActionStatus = action;
    state->_ChangingStatus = status;
    engine::Log::Info(engine::Format("RGameManager: {0} {1}", EnumName(status), EnumName(action)));
    InternalHandler(status, action);
    // A snapshot: the later phases may run inside these calls. A listener that throws is logged and
    // the others still hear of the phase.
    const std::vector<GameStatusListener> listeners = state->_StatusChangeAction;
    for (const GameStatusListener& listener : listeners) {
        try {
            if (listener.handler) listener.handler(status, action);
        } catch (const std::exception& e) {
            // Catching the exception does not count as an acknowledgement; the phase still needs
            // its full number.
            engine::Log::Error(engine::Format("{0}.GameStatusChangeHandler({1}, {2}) threw: {3}",
                                              listener.name, EnumName(status), EnumName(action), e.what()));
        } catch (...) {
            engine::Log::Error(
                engine::Format("{0}.GameStatusChangeHandler({1}, {2}) threw an unknown exception",
                               listener.name, EnumName(status), EnumName(action)));
        }
    }
}

void RGameManager::GameStatusHandleFinish(GameStatusEnum status, ActionStatusEnum action) {
    // An acknowledgement for another status or an earlier phase is not counted.
    if (status == state->_ChangingStatus && action == state->CurrActionStatus) ++state->_ListenerIndex;
    if (state->_ListenerIndex != _ListenerCount) return;
    // Reset before the next phase starts, since that phase's acknowledgements may arrive inside
    // the call below and a later reset would wipe them out.
    state->_ListenerIndex = 0;
    switch (action) {
        case ActionStatusEnum::Enter:
            ChangeStatusInternal(state->CurrStatus, ActionStatusEnum::Stay);
            break;
        case ActionStatusEnum::Stay:
            // Ends any lock: the end time falls far in the past, so GetEffectDuration gives 0 and
            // the next SetEffectDuration takes effect.
            state->_EffectDuration = std::numeric_limits<float>::lowest();
            break;
        case ActionStatusEnum::Exit:
            // The order matters: going from MainUI to GameLoading, LastStatus takes MainUI before
            // CurrStatus is overwritten.
            state->LastStatus = state->CurrStatus;
            state->CurrStatus = state->_NextStatus;
            ChangeStatusInternal(state->CurrStatus, ActionStatusEnum::Enter);
            break;
    }
}

void RGameManager::InternalHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Stay) {
        // The listeners have not yet heard of this Stay phase, so the move to MainUI is requested
        // a little later. This timer is not kept in _Timer, so a call to DelayChange does not
        // cancel it.
        RTimerManager::AddTimer(
            kHomeRequestDelay, [] { ChangeStatus(GameStatusEnum::MainUI); }, nullptr, {}, 1, false, false);
    } else if (status == GameStatusEnum::MainUI && action == ActionStatusEnum::Enter) {
        if (state->_isFirstRun) {
            AudioStartUp();
            state->_isFirstRun = false;
        } else {
            if (state->_RunHooks.GameOver) state->_RunHooks.GameOver(false);
            if (state->_RunHooks.ResumeTime) state->_RunHooks.ResumeTime();
        }
        engine::AudioManager::PlayMusic(kHomeMusic, 1.0f, 0.0f, 0.0f);
        if (state->_RunHooks.SwitchToHomeMap) state->_RunHooks.SwitchToHomeMap();
    } else if (status == GameStatusEnum::GameLoading && action == ActionStatusEnum::Enter) {
        // Audio may already be running from MainUI; AudioStartUp then only applies the preferences
        // again.
        AudioStartUp();
    }
}

void RGameManager::AudioStartUp() {
    if (!RAssetManager::IsAudioReady()) {
        // IsAudioReady returns a reference. The flag is set before creation, so the template is
        // looked up here once, even if it is not found.
        RAssetManager::IsAudioReady() = true;
        CreateAudioManager();
    }
    // A preference with no stored value starts as 1, which means on; a stored 0 is kept.
    if (!engine::Preferences::HasKey("Music")) engine::Preferences::SetInt("Music", 1);
    if (!engine::Preferences::HasKey("Sound")) engine::Preferences::SetInt("Sound", 1);
    engine::AudioManager::SetMusicEnabled(engine::Preferences::GetInt("Music") > 0);
    engine::AudioManager::SetMuteAll(engine::Preferences::GetInt("Sound") == 0);
}

// A copy of the audio manager's template, kept across scene loads like the audio manager itself.
void RGameManager::CreateAudioManager() {
    const auto prefab = RAssetManager::LoadPrefab(kAudioManagerName);
    if (!prefab) return;  // the lookup has logged it
    engine::SceneObject* object = engine::Instantiate(*prefab);
    engine::DontDestroyOnLoad(object);
}

void RGameManager::OnApplicationPause(bool paused) {
    // Acts only on the return from a pause, during play and with time running; at time scale 0 the
    // game is already halted and needs no pause window.
    if (paused || state->CurrStatus != GameStatusEnum::Gaming || engine::Time::TimeScale() == 0.0f) return;
    const auto* pop = RUIManager::GetUI<RUIBase>(RUIManager::UINameEnum::UIPausePop);
    // A window that was never made or is off screen is opened; one already showing is left alone.
    if (pop == nullptr || !pop->isOnScreen) RUIManager::OpenUI(RUIManager::UINameEnum::UIPausePop, nullptr);
}

}  // namespace Ruvan
