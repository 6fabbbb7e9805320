#include "framework/status/RGameManager.h"

#include <algorithm>
#include <exception>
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
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"

namespace Ruvan {
namespace {

constexpr float kRetryDelay = 0.01f;
constexpr float kHomeRequestDelay = 0.1f;
constexpr const char* kHomeMusic = "the_other_side_of_the_door";
constexpr const char* kAudioManagerName = "AudioManager";

}  // namespace

void RGameManager::SetStatusListeners(std::vector<GameStatusListener> listeners) {
    _ConfiguredListeners = std::move(listeners);
}

void RGameManager::SetRunHooks(GameRunHooks hooks) {
    _RunHooks = std::move(hooks);
}

void RGameManager::Awake() {
    CurrActionStatus = ActionStatusEnum::Stay;
    Signals::Get<GameStatusHandleFinishSignal>().AddListener(Instance(),
                                                             &RGameManager::GameStatusHandleFinish);
}

void RGameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    std::string names;
    for (const GameStatusListener& listener : _ConfiguredListeners) {
        _StatusChangeAction.push_back(listener);
        names += (names.empty() ? "" : ", ") + listener.name;
    }
    engine::Log::Info(
        engine::Format("RGameManager: {0} status listeners: {1}", _StatusChangeAction.size(), names));
    if (_StatusChangeAction.size() != static_cast<std::size_t>(_ListenerCount))
        engine::Log::Warning(
            engine::Format("RGameManager: a phase completes with {0} acknowledgements, but {1} "
                           "listeners are registered",
                           _ListenerCount, _StatusChangeAction.size()));
}

void RGameManager::OnDestroy() {
    Signals::Get<GameStatusHandleFinishSignal>().RemoveListener(this, &RGameManager::GameStatusHandleFinish);
}

float RGameManager::GetEffectDuration() {
    const float now = engine::Time::GetTime();
    return std::max(_EffectDurationTS + _EffectDuration - now, 0.0f);
}

void RGameManager::SetEffectDuration(float seconds) {
    const float now = engine::Time::GetTime();
    if (now + seconds > _EffectDurationTS + _EffectDuration) {
        _EffectDurationTS = now;
        _EffectDuration = seconds;
    }
}

void RGameManager::ChangeStatus(GameStatusEnum status, float delay, GameStatusEnum requireCurrStatus) {
    if (delay > 0.0f) {
        DelayChange(status, delay, requireCurrStatus);
        return;
    }
    if (const float lock = GetEffectDuration(); lock > 0.0f) {
        DelayChange(status, lock, requireCurrStatus);
        return;
    }
    if (requireCurrStatus != GameStatusEnum::None && requireCurrStatus != CurrStatus) return;
    if (status == CurrStatus) return;
    if (CurrActionStatus != ActionStatusEnum::Stay) return;
    if (_ListenerIndex != 0) {
        DelayChange(status, kRetryDelay, requireCurrStatus);
        return;
    }
    engine::Log::Info(engine::Format("RGameManager: {0} -> {1}", EnumName(CurrStatus), EnumName(status)));
    _NextStatus = status;
    ChangeStatusInternal(CurrStatus, ActionStatusEnum::Exit);
}

void RGameManager::DelayChange(GameStatusEnum status, float delay, GameStatusEnum requireCurrStatus) {
    RemoveChangeTimer();
    _Timer = RTimerManager::AddTimer(
        delay, [status, requireCurrStatus] { ChangeStatus(status, 0.0f, requireCurrStatus); }, nullptr, {}, 1,
        false, false);
}

void RGameManager::RemoveChangeTimer() {
    if (_Timer && !_Timer->GetClearFlag()) RTimerManager::RemoveTimer(_Timer);
}

void RGameManager::ChangeStatusInternal(GameStatusEnum status, ActionStatusEnum action) {
    CurrActionStatus = action;
    _ChangingStatus = status;
    engine::Log::Info(engine::Format("RGameManager: {0} {1}", EnumName(status), EnumName(action)));
    InternalHandler(status, action);
    // A snapshot: the later phases may run inside these calls. A listener that throws is logged and
    // the others still hear of the phase.
    const std::vector<GameStatusListener> listeners = _StatusChangeAction;
    for (const GameStatusListener& listener : listeners) {
        try {
            if (listener.handler) listener.handler(status, action);
        } catch (const std::exception& e) {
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
    if (status == _ChangingStatus && action == CurrActionStatus) ++_ListenerIndex;
    if (_ListenerIndex != _ListenerCount) return;
    _ListenerIndex = 0;
    switch (action) {
        case ActionStatusEnum::Enter:
            ChangeStatusInternal(CurrStatus, ActionStatusEnum::Stay);
            break;
        case ActionStatusEnum::Stay:
            _EffectDuration = std::numeric_limits<float>::lowest();
            break;
        case ActionStatusEnum::Exit:
            LastStatus = CurrStatus;
            CurrStatus = _NextStatus;
            ChangeStatusInternal(CurrStatus, ActionStatusEnum::Enter);
            break;
    }
}

void RGameManager::InternalHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Stay) {
        RTimerManager::AddTimer(
            kHomeRequestDelay, [] { ChangeStatus(GameStatusEnum::MainUI); }, nullptr, {}, 1, false, false);
    } else if (status == GameStatusEnum::MainUI && action == ActionStatusEnum::Enter) {
        if (_isFirstRun) {
            AudioStartUp();
            _isFirstRun = false;
        } else {
            if (_RunHooks.GameOver) _RunHooks.GameOver(false);
            if (_RunHooks.ResumeTime) _RunHooks.ResumeTime();
        }
        engine::AudioManager::PlayMusic(kHomeMusic, 1.0f, 0.0f, 0.0f);
        if (_RunHooks.SwitchToHomeMap) _RunHooks.SwitchToHomeMap();
    } else if (status == GameStatusEnum::GameLoading && action == ActionStatusEnum::Enter) {
        AudioStartUp();
    }
}

void RGameManager::AudioStartUp() {
    if (!RAssetManager::IsAudioReady) {
        RAssetManager::IsAudioReady = true;
        CreateAudioManager();
    }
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
    if (paused || CurrStatus != GameStatusEnum::Gaming || engine::Time::TimeScale() == 0.0f) return;
    const auto* pop = RUIManager::GetUI<RUIBase>(RUIManager::UINameEnum::UIPausePop);
    if (pop == nullptr || !pop->isOnScreen) RUIManager::OpenUI(RUIManager::UINameEnum::UIPausePop, nullptr);
}

void RGameManager::ResetStatics() {
    CurrStatus = GameStatusEnum::None;
    CurrActionStatus = ActionStatusEnum::Enter;
    LastStatus = GameStatusEnum::None;
    _ChangingStatus = GameStatusEnum::None;
    _NextStatus = GameStatusEnum::None;
    _ListenerIndex = 0;
    _StatusChangeAction.clear();
    _Timer.reset();
    _EffectDuration = 0.0f;
    _EffectDurationTS = 0.0f;
    _isFirstRun = true;
    _ConfiguredListeners.clear();
    _RunHooks = {};
}

}  // namespace Ruvan
