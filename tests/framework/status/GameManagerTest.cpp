/*
 * Drives the game status machine through seven fake listeners and checks which phases they hear,
 * in what order, and which requests are dropped or put off. A change runs through three phases,
 * Exit of the old status, then Enter and Stay of the new one, and each phase ends once seven
 * matching acknowledgements have come back on a signal. FakeListeners decides how each listener
 * answers, and StatusMachine gives the cases a small handle on requests, time and the journals.
 * Most rules are entries in a table run by one parameterised test. The fixture must install
 * content, listeners and hooks before it creates the managers, and then run one frame so that the
 * listeners are added.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "framework/assets/RAssetManager.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/status/RGameManager.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"

namespace Ruvan {
namespace {

using S = GameStatusEnum;
using A = ActionStatusEnum;
using Journal = std::vector<std::string>;

std::string PhaseText(S s, A a) {
    return EnumName(s) + " " + EnumName(a);
}

// The acknowledgement names the phase it answers, so the game manager can ignore one that does not
// match the open phase. It is dispatched from inside the listener's own call, which lets the last
// one needed start the next phase before that call returns.
void Acknowledge(S s, A a) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(s, a);
}

// Seven listeners standing in for the game's: each acknowledges at once unless told otherwise.
struct FakeListeners {
    enum class Mode { AtOnce, Twice, Never, WrongPhase, Throws };
    // Value-initialised to the first enumerator, so a case that sets nothing gets seven listeners
    // answering AtOnce.
    std::array<Mode, 7> modes{};
    std::optional<std::pair<int, std::pair<S, A>>> hold;  // this listener keeps this phase's ack
    // Acknowledgements kept back by `hold`, sent when Release is called.
    std::vector<std::pair<S, A>> held;
    Journal phases;              // what listener 0 heard
    std::array<int, 7> calls{};  // how often each was called
    Journal hooks;               // the run operations the game manager called

    // Counts and journals before answering, because an acknowledgement can open the next phase and
    // re-enter this method. Recording afterwards could put the phases in the journal in the wrong
    // order.
    void Handle(int i, S s, A a) {
        ++calls[i];
        if (i == 0) phases.push_back(PhaseText(s, a));
        // A hold wins over the listener's mode, and only for the one phase named; its other phases
        // are still answered by mode.
        if (hold && hold->first == i && hold->second == std::pair{s, a}) {
            held.emplace_back(s, a);
            return;
        }
        switch (modes[i]) {
            case Mode::AtOnce:
                Acknowledge(s, a);
                break;
            case Mode::Twice:
                Acknowledge(s, a);
                Acknowledge(s, a);
                break;
            case Mode::Never:
                break;
            case Mode::WrongPhase:
                // Wrong only in Stay, which is answered as Enter. Exit and Enter are answered
                // correctly, so the machine reaches Stay and then waits there with six of its
                // seven acknowledgements.
                Acknowledge(s, a == A::Stay ? A::Enter : a);
                break;
            case Mode::Throws:
                throw std::runtime_error("listener failed");
        }
    }
    void Release() {
        // The hold goes first, so that if the acknowledgements below lead to the same phase again
        // it is answered by mode. The list is moved to a local because those acknowledgements
        // re-enter Handle, which is what appends to `held`.
        hold.reset();
        auto pending = std::move(held);
        for (auto [s, a] : pending)
            Acknowledge(s, a);
    }
};

// What a case is allowed to touch. The cases are plain function pointers and cannot capture the
// fixture, so everything they need is passed in through this object.
class StatusMachine {
  public:
    StatusMachine(engine::Runtime& runtime, FakeListeners& fakes) : runtime_(runtime), fakes_(fakes) {}

    // With `require` left at None the request carries no condition on the current status; any
    // other value must equal the current status when the request is judged.
    void Request(S status, float delay = 0.0f, S require = S::None) {
        RGameManager::ChangeStatus(status, delay, require);
    }
    // Advances in frames of 0.02 s, so timers are only noticed on frame ends. The cases therefore
    // check a little before and a little after a due time rather than exactly on it.
    void Step(float seconds) { runtime_.RunFor(seconds, 0.02f); }
    FakeListeners& Fakes() { return fakes_; }
    // Hands over the journal and leaves it empty, so the next check sees only the phases heard
    // since this one.
    Journal TakePhases() { return std::exchange(fakes_.phases, {}); }
    static S Curr() { return RGameManager::GetCurrStatus(); }
    static A Action() { return RGameManager::GetCurrActionStatus(); }

  private:
    engine::Runtime& runtime_;
    FakeListeners& fakes_;
};

struct MachineCase {
    const char* name;
    void (*run)(StatusMachine&);
};

class GameManagerTest : public testing_support::FrameworkFixture {
  protected:
    // Everything the game manager picks up when it starts is put in place before Instance() is
    // called. The lambdas capture `this` and use fakes_, which is already constructed when this
    // body runs.
    GameManagerTest() {
        // The audio start-up copies the audio manager's template.
        content_.WriteResource("manifest.json", R"({"abCount": 1, "assetTypeABDic": {"Prefabs": ["prefabs"]},
            "objectABDic": {"Prefabs": {"audiomanager": "prefabs"}}})");
        content_.Write("prefabs/AudioManager.prefab.json",
                       R"({"name": "AudioManager", "components": [{"component": "AudioManager"}]})");
        engine::BundleDownloader::Current().OpenNow("prefabs");
        std::vector<GameStatusListener> listeners;
        for (int i = 0; i < 7; ++i)
            listeners.push_back({"L" + std::to_string(i), [this, i](S s, A a) { fakes_.Handle(i, s, a); }});
        RGameManager::SetStatusListeners(std::move(listeners));
        RGameManager::SetRunHooks(GameRunHooks{
            [this](bool deleteRun) {
                // The hooks note the music playing at the moment of the call, which lets a case
                // tell whether the run was ended before or after the music changed.
                fakes_.hooks.push_back("GameOver(" + std::string(deleteRun ? "true" : "false") + ") music " +
                                       engine::AudioManager::GetMusicName());
            },
            [this] { fakes_.hooks.push_back("ResumeTime"); },
            [this] {
                fakes_.hooks.push_back("SwitchToHomeMap music " + engine::AudioManager::GetMusicName());
            }});
        RTimerManager::Instance();
        RGameManager::Instance();
        Runtime().Step(0.02f);  // the first run adds the listeners
    }
    testing_support::TestContent content_;
    FakeListeners fakes_;
    // Keeps a reference to fakes_, so it is declared after it and destroyed before it.
    StatusMachine machine_{Runtime(), fakes_};
};

// None with Stay is the resting state from which a first request is accepted; it is reached
// without any phase having been announced.
TEST_F(GameManagerTest, CreationAcceptsTheFirstRequestAndFirstRunSetsTheFrameRate) {
    EXPECT_EQ(RGameManager::GetCurrStatus(), S::None);
    EXPECT_EQ(RGameManager::GetCurrActionStatus(), A::Stay);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(log_.Contains("RGameManager: 7 status listeners: L0, L1, L2, L3, L4, L5, L6"));
    EXPECT_EQ(REngineUtils::GetRuvanInstanceGO()->GetComponent<RGameManager>(), RGameManager::Instance());
}

class GameManagerCaseTest : public GameManagerTest, public testing::WithParamInterface<MachineCase> {};

// Every case gets a fixture of its own, so each starts at status None with fresh journals and
// counts.
TEST_P(GameManagerCaseTest, Runs) {
    GetParam().run(machine_);
}

const MachineCase kCases[] = {
    {"FirstRequestRunsTheExitOfNoneThroughAllSevenNestedInOneCall",
     [](StatusMachine& m) {
         m.Request(S::AssetsLoading);
         EXPECT_EQ(m.TakePhases(), (Journal{"None Exit", "AssetsLoading Enter", "AssetsLoading Stay"}));
         // Three phases, each announced to all seven. No frame has run since the request, so the
         // whole change happened inside that one call.
         EXPECT_EQ(m.Fakes().calls, (std::array<int, 7>{3, 3, 3, 3, 3, 3, 3}));
         EXPECT_EQ(m.Curr(), S::AssetsLoading);
         EXPECT_EQ(m.Action(), A::Stay);
         EXPECT_EQ(RGameManager::GetLastStatus(), S::None);
     }},
    {"ARequestForTheCurrentStatusIsDroppedAlsoThroughTheDelayTimer",
     [](StatusMachine& m) {
         m.Request(S::AssetsLoading);
         m.TakePhases();
         m.Request(S::AssetsLoading);
         // The delayed request is judged when its timer runs out at 0.5 s, not when it is made;
         // the status is still the same by then, so it is dropped as well.
         m.Request(S::AssetsLoading, 0.5f);
         m.Step(0.6f);
         EXPECT_TRUE(m.TakePhases().empty());
     }},
    {"ARequiredStatusThatIsNotCurrentDropsTheRequest",
     [](StatusMachine& m) {
         m.Request(S::Store);
         m.Request(S::Gaming, 0.0f, S::Gaming);
         EXPECT_EQ(m.Curr(), S::Store);
         m.Request(S::Gaming, 0.0f, S::Store);
         EXPECT_EQ(m.Curr(), S::Gaming);
         EXPECT_EQ(RGameManager::GetLastStatus(), S::Store);
     }},
    {"DuringAnOpenEnterAnUndelayedRequestIsLostButADelayedOneIsJudgedAgain",
     [](StatusMachine& m) {
         // Listener 3 keeps its answer to Enter, leaving that phase open at six of seven.
         m.Fakes().hold = {3, {S::AssetsLoading, A::Enter}};
         m.Request(S::AssetsLoading);
         EXPECT_EQ(m.Action(), A::Enter);
         // Not queued anywhere: a full second later nothing has come of it, although the same
         // request with a delay succeeds further down.
         m.Request(S::Gaming);
         m.Step(1.0f);
         EXPECT_EQ(m.Curr(), S::AssetsLoading);
         // Made while Enter is still open, but judged only after 0.5 s. Release closes the phase
         // in the meantime, so after 0.4 s nothing has changed and at 0.6 s the change goes
         // through.
         m.Request(S::Gaming, 0.5f);
         m.Fakes().Release();
         EXPECT_EQ(m.Action(), A::Stay);
         m.TakePhases();
         m.Step(0.4f);
         EXPECT_EQ(m.Curr(), S::AssetsLoading);
         m.Step(0.2f);
         EXPECT_EQ(m.Curr(), S::Gaming);
         EXPECT_EQ(m.TakePhases(), (Journal{"AssetsLoading Exit", "Gaming Enter", "Gaming Stay"}));
     }},
    {"OfTwoDelayedRequestsOnlyTheSecondFires",
     [](StatusMachine& m) {
         m.Request(S::Gaming, 0.3f);
         // Replaces the pending request instead of joining it: at 0.4 s the first would have been
         // due for 0.1 s, yet the status is still None.
         m.Request(S::Store, 0.5f);
         m.Step(0.4f);
         EXPECT_EQ(m.Curr(), S::None);
         m.Step(0.2f);
         EXPECT_EQ(m.Curr(), S::Store);
         EXPECT_EQ(m.TakePhases(), (Journal{"None Exit", "Store Enter", "Store Stay"}));
     }},
    {"APendingDelayedRequestSurvivesAnUndelayedChangeAndIsJudgedAgainstTheNewStatus",
     [](StatusMachine& m) {
         m.Request(S::Store, 0.5f);
         // An undelayed change leaves the pending timer alone, so the request for Store still
         // fires at 0.5 s, now starting from Gaming.
         m.Request(S::Gaming);
         EXPECT_EQ(m.Curr(), S::Gaming);
         m.Step(0.6f);
         EXPECT_EQ(m.Curr(), S::Store);

         m.Request(S::Gaming, 0.5f);
         m.Request(S::Gaming);
         m.TakePhases();
         m.Step(0.6f);
         EXPECT_TRUE(m.TakePhases().empty());  // now current: dropped
     }},
    {"AnAcknowledgementOfTheWrongPhaseIsNotCountedAndStayRetriesEveryHundredth",
     [](StatusMachine& m) {
         m.Fakes().modes[2] = FakeListeners::Mode::WrongPhase;
         m.Request(S::AssetsLoading);
         EXPECT_EQ(m.Action(), A::Stay);
         // Unlike a request made during an open Exit or Enter, one made during an open Stay is
         // kept and tried again until the phase closes.
         m.Request(S::Gaming);
         m.Step(0.2f);
         EXPECT_EQ(m.Curr(), S::AssetsLoading);  // the Stay phase still waits for one acknowledgement
         // The seventh matching acknowledgement, sent by hand. The 0.02 s frame that follows is
         // longer than the hundredth of a second between retries, so the waiting request gets
         // through.
         Acknowledge(S::AssetsLoading, A::Stay);
         m.Step(0.02f);
         EXPECT_EQ(m.Curr(), S::Gaming);
     }},
    {"EveryMatchingAcknowledgementCountsSoOneTwiceStandsInForOneNever",
     [](StatusMachine& m) {
         // Acknowledgements are counted per phase, not per listener: two from listener 1, none
         // from listener 5 and one from each of the other five make seven.
         m.Fakes().modes[1] = FakeListeners::Mode::Twice;
         m.Fakes().modes[5] = FakeListeners::Mode::Never;
         m.Request(S::Gaming);
         EXPECT_EQ(m.Curr(), S::Gaming);
         EXPECT_EQ(m.TakePhases(), (Journal{"None Exit", "Gaming Enter", "Gaming Stay"}));
     }},
    {"AThrowingListenerIsLoggedTheOthersStillHearAndThePhaseStaysOpen",
     [](StatusMachine& m) {
         // The throw leaves None's Exit at six acknowledgements. Listeners 5 and 6 come after the
         // failing one and are still called, as the seven counts of 1 show.
         m.Fakes().modes[4] = FakeListeners::Mode::Throws;
         engine::LogCapture log;
         m.Request(S::AssetsLoading);
         EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                  "L4.GameStatusChangeHandler(None, Exit) threw: listener failed"));
         EXPECT_EQ(m.Fakes().calls, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
         EXPECT_EQ(m.Curr(), S::None);
         EXPECT_EQ(m.Action(), A::Exit);
         m.Request(S::Gaming);
         EXPECT_EQ(m.Curr(), S::None);  // dropped while the Exit phase is open
     }},
    {"LoadingStayAsksForTheHomeStatusATenthOfASecondLater",
     [](StatusMachine& m) {
         m.Request(S::Loading);
         // Four frames make 0.08 s, short of the tenth; two more make 0.12 s and pass it.
         m.Step(0.08f);
         EXPECT_EQ(m.Curr(), S::Loading);
         m.Step(0.04f);
         EXPECT_EQ(m.Curr(), S::MainUI);
     }},
    {"TheFirstHomeEntryStartsTheAudioLaterOnesEndTheRunBeforeTheHomeMusic",
     [](StatusMachine& m) {
         m.Request(S::MainUI);
         EXPECT_TRUE(RAssetManager::IsAudioReady());
         EXPECT_NE(engine::AudioManager::Current(), nullptr);
         EXPECT_EQ(engine::Preferences::GetInt("Music"), 1);
         EXPECT_EQ(engine::Preferences::GetInt("Sound"), 1);
         EXPECT_EQ(m.Fakes().hooks, (Journal{"SwitchToHomeMap music the_other_side_of_the_door"}));

         m.Request(S::Gaming);
         // A track other than the home music, so the journal shows that GameOver ran while the
         // run's music was still playing.
         engine::AudioManager::PlayMusic("battle");
         m.Fakes().hooks.clear();
         m.Request(S::MainUI);
         EXPECT_EQ(m.Fakes().hooks, (Journal{"GameOver(false) music battle", "ResumeTime",
                                             "SwitchToHomeMap music the_other_side_of_the_door"}));
     }},
    {"TheAudioStartUpAppliesTheStoredSettingsAndMakesOneAudioManager",
     [](StatusMachine& m) {
         // Stored before any status that starts the audio, since the settings are read during that
         // start-up.
         engine::Preferences::SetInt("Music", 0);
         engine::Preferences::SetInt("Sound", 0);
         m.Request(S::GameLoading);
         EXPECT_FALSE(engine::AudioManager::IsMusicEnabled());
         EXPECT_TRUE(engine::AudioManager::IsMuteAll());
         m.Request(S::Gaming);
         // A second entry into GameLoading, which must find the audio already started and not copy
         // the template again.
         m.Request(S::GameLoading);
         m.Step(0.02f);
         int audioManagers = 0;
         for (engine::SceneObject* root : engine::Runtime::Current().GetWorld().Roots())
             audioManagers += root->GetComponent<engine::AudioManager>() != nullptr ? 1 : 0;
         EXPECT_EQ(audioManagers, 1);
     }},
    {"TheEffectLockDelaysRequestsIsOnlyLengthenedAndEndsWithTheChange",
     [](StatusMachine& m) {
         RGameManager::SetEffectDuration(0.5f);
         // A shorter duration does not cut the lock: the larger of 0.5 and 0.2 stays.
         RGameManager::SetEffectDuration(0.2f);
         EXPECT_FLOAT_EQ(RGameManager::GetEffectDuration(), 0.5f);
         // Asked without a delay, but held back by the lock: still None after 0.4 s, changed by
         // 0.6 s, and the lock is then back at zero.
         m.Request(S::Gaming);
         m.Step(0.4f);
         EXPECT_EQ(m.Curr(), S::None);
         m.Step(0.2f);
         EXPECT_EQ(m.Curr(), S::Gaming);
         EXPECT_EQ(RGameManager::GetEffectDuration(), 0.0f);
     }},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, GameManagerCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MachineCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GameManagerTest, BackFromTheBackgroundDuringPlayOpensThePausePopUpOnce) {
    // A UI root with the screen manager's layers and a pause pop-up.
    content_.Write("prefabs_ui/UICanvas.prefab.json",
                   R"({"components": [{"component": "RectTransform"}, {"component": "Canvas"},
                      {"component": "CanvasScaler"}, {"component": "RUIManager"}]})");
    content_.Write("prefabs_ui/UIPausePop.prefab.json",
                   R"({"components": [{"component": "RectTransform"}, {"component": "CanvasGroup"},
                      {"component": "RUIBase", "Type": 2, "AnimType": 3}]})");
    content_.Write("configs_ui/RUIConfig.json", "{}");
    ASSERT_TRUE(testing_support::UseContentManifest());
    engine::Instantiate(*RAssetManager::LoadPrefab("UICanvas"));
    // Called directly because the registered status listeners are the fakes, so the screen manager
    // would not otherwise hear of Loading and build its layers.
    RUIManager::GameStatusChangeHandler(S::Loading, A::Enter);
    // Null until the pop-up is first opened. After closing, the lookup still finds the screen, so
    // later checks read isOnScreen instead.
    auto pause = [] { return RUIManager::GetUI<RUIBase>(RUIManager::UINameEnum::UIPausePop); };
    auto backFromTheBackground = [this] {
        Runtime().SetApplicationPaused(true);
        Runtime().SetApplicationPaused(false);
    };

    RGameManager::ChangeStatus(S::Gaming);
    Runtime().SetApplicationPaused(true);
    EXPECT_EQ(pause(), nullptr);  // going to the background opens nothing
    Runtime().SetApplicationPaused(false);
    ASSERT_NE(pause(), nullptr);
    EXPECT_TRUE(pause()->isOnScreen);
    backFromTheBackground();  // while it is on screen: not a second one
    EXPECT_EQ(RUIManager::GetPopStack().size(), 1u);

    RUIManager::CloseUI(RUIManager::UINameEnum::UIPausePop);
    ASSERT_FALSE(pause()->isOnScreen);
    engine::Time::SetTimeScale(0.0f);  // already paused
    backFromTheBackground();
    // Restored so that in the next trip only the status can keep the pop-up closed. Both trips are
    // checked together at the end.
    engine::Time::SetTimeScale(1.0f);
    RGameManager::ChangeStatus(S::Store);  // not in play
    backFromTheBackground();
    EXPECT_FALSE(pause()->isOnScreen);
    EXPECT_TRUE(RUIManager::GetPopStack().empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Ruvan
