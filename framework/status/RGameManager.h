#pragma once

#include <vector>

#include "framework/singletons/RInstanceSerializedMono.h"
#include "framework/status/GameRunHooks.h"
#include "framework/status/GameStatusEnum.h"
#include "framework/status/GameStatusListener.h"

namespace Ruvan {

// The game's state machine. A change of status runs three phases, Exit of the old status, then
// Enter and Stay of the new one; in each the manager reacts first, then calls its seven listeners
// in order, and the next phase starts inside the call that brings the seventh acknowledgement
// (GameStatusHandleFinishSignal). A whole change whose listeners acknowledge at once thus runs
// nested inside the ChangeStatus call that asked for it. Its state is the process's (one game per
// process), kept in its source file. The component belongs on the persistent object, where
// Instance() puts it.
class RGameManager : public RInstanceSerializedMono<RGameManager> {
  public:
    static constexpr int _ListenerCount = 7;

    // Asks for a change to `status`. A positive delay waits on the scaled clock (replacing any
    // pending delayed request) and then asks again without delay. Without delay the request is
    // dropped when `status` is current, when `requireCurrStatus` is not None and not current, or
    // while an Exit or Enter phase is open; while a Stay phase has some of its acknowledgements it
    // is asked again after 0.01 s.
    static void ChangeStatus(GameStatusEnum status, float delay = 0.0f,
                             GameStatusEnum requireCurrStatus = GameStatusEnum::None);

    static GameStatusEnum GetCurrStatus();
    static void SetCurrStatus(GameStatusEnum status);
    static ActionStatusEnum GetCurrActionStatus();
    static void SetCurrActionStatus(ActionStatusEnum action);
    static GameStatusEnum GetLastStatus();
    static void SetLastStatus(GameStatusEnum status);

    // The remaining time of the effect lock on the scaled clock; setting it only ever lengthens it.
    static float GetEffectDuration();
    static void SetEffectDuration(float seconds);

    // The listeners added, in this order, when the game manager first runs, and the run operations
    // it calls; set by the scene that composes the game.
    static void SetStatusListeners(std::vector<GameStatusListener> listeners);
    static void SetRunHooks(GameRunHooks hooks);

    // The acknowledgement handler, subscribed when the game manager is created.
    void GameStatusHandleFinish(GameStatusEnum status, ActionStatusEnum action);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override {}
    void OnDestroy() override;

  private:
    static void DelayChange(GameStatusEnum status, float delay, GameStatusEnum requireCurrStatus);
    static void ChangeStatusInternal(GameStatusEnum status, ActionStatusEnum action);
    static void RemoveChangeTimer();
    static void InternalHandler(GameStatusEnum status, ActionStatusEnum action);
    static void AudioStartUp();
    static void CreateAudioManager();
};

}  // namespace Ruvan
