/*
 * Covers typed signals and the hub that holds one instance of each class. Get returns that shared
 * instance, AddListener appends a handler under an identity, Dispatch calls the handlers in list
 * order, and RemoveListener finds them by the same identity. Because the instance outlives a
 * single use, a handler left on it would be called by later dispatches, so the tests take theirs
 * off in TearDown or at their end. The hub can also find a signal by its name, which it calls the
 * hash.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/signals/TotemSlotSelectedSignal.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {

// Signals of the tests' own, so that cases do not share handler lists with the game's signals.
class PingSignal : public ASignal<> {};
class CountSignal : public ASignal<int> {};
// It has the same argument list as CountSignal, so the comparison of the two shows that instances
// go by class and not by arguments.
class OtherCountSignal : public ASignal<int> {};
class TripleSignal : public ASignal<int, float, std::string> {};

namespace {

using Journal = std::vector<std::string>;

// Writes its name and the number into a journal shared with the other listeners, so that one list
// shows who was called and in what order.
struct Listener {
    Journal& journal;
    std::string name;
    void OnCount(int n) { journal.push_back(name + ":" + std::to_string(n)); }
};

class ListeningComponent : public engine::Component {
  public:
    // To be set right after AddComponent, before the first dispatch, because OnCount uses it
    // without a check.
    Journal* journal = nullptr;
    void OnCount(int n) { journal->push_back("component:" + std::to_string(n)); }
};

class SignalsTest : public testing_support::FrameworkFixture {
  protected:
    // One removal takes off one occurrence and does nothing if there is none, so three rounds
    // clear the duplicates that the tests add. It has to happen here because a and b end with the
    // fixture while the signal keeps pointers to them.
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            for (Listener* l : {&a, &b})
                Signals::Get<CountSignal>().RemoveListener(l, &Listener::OnCount);
        FrameworkFixture::TearDown();
    }
    Journal journal;
    Listener a{journal, "a"};
    Listener b{journal, "b"};
};

TEST_F(SignalsTest, OneInstancePerClassAndHashIsTheFullTypeName) {
    EXPECT_EQ(&Signals::Get<CountSignal>(), &Signals::Get<CountSignal>());
    // The two classes are unrelated, so their addresses can be compared only through the common
    // base.
    EXPECT_NE(static_cast<ISignal*>(&Signals::Get<CountSignal>()),
              static_cast<ISignal*>(&Signals::Get<OtherCountSignal>()));

    auto& finish = Signals::Get<GameStatusHandleFinishSignal>();
    EXPECT_EQ(finish.Hash(), "Ruvan.GameStatusHandleFinishSignal");
    EXPECT_EQ(finish.Hash(), "Ruvan.GameStatusHandleFinishSignal");
    EXPECT_EQ(Signals::Get<TotemSlotSelectedSignal>().Hash(), "Ruvan.TotemSlotSelectedSignal");
    EXPECT_EQ(Signals::hub().GetSignalByHash("Ruvan.GameStatusHandleFinishSignal"), &finish);
    EXPECT_EQ(Signals::hub().GetSignalByHash("Ruvan.NoSuchSignal"), nullptr);
}

TEST_F(SignalsTest, BindingAClassTwiceLogsAndKeepsTheFirstInstance) {
    ISignal& first = Signals::Get<TripleSignal>();
    // Get has already bound the class, which makes this the second binding: it logs an error and
    // hands back the first instance.
    EXPECT_EQ(&Signals::hub().Bind<TripleSignal>(), &first);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "Signal already registered for type Ruvan.TripleSignal"));
}

TEST_F(SignalsTest, DuplicatesAreCalledTwiceAndRemovalTakesTheLastOccurrence) {
    auto& signal = Signals::Get<CountSignal>();
    signal.AddListener(&a, &Listener::OnCount);
    signal.AddListener(&b, &Listener::OnCount);
    signal.AddListener(&a, &Listener::OnCount);
    signal.Dispatch(1);
    EXPECT_EQ(journal, (Journal{"a:1", "b:1", "a:1"}));

    journal.clear();
    // The list is a, b, a. Taking the last a leaves a, b; taking the first would give b:2 before
    // a:2.
    signal.RemoveListener(&a, &Listener::OnCount);
    signal.Dispatch(2);
    EXPECT_EQ(journal, (Journal{"a:2", "b:2"}));

    journal.clear();
    signal.RemoveListener(&a, &Listener::OnCount);
    signal.RemoveListener(&a, &Listener::OnCount);  // not there any more: nothing changes
    signal.Dispatch(3);
    EXPECT_EQ(journal, (Journal{"b:3"}));
}

TEST_F(SignalsTest, ADispatchCallsTheListAsItWasWhenItBegan) {
    auto& signal = Signals::Get<CountSignal>();
    // The handler changes the list while it is being called. In this dispatch b is still called
    // although removed and a is not yet called although added; the next dispatch sees both
    // changes.
    signal.AddListener(engine::ListenerId::Keyed(this, 1), [&](int n) {
        journal.push_back("first:" + std::to_string(n));
        signal.RemoveListener(&b, &Listener::OnCount);
        signal.AddListener(&a, &Listener::OnCount);
    });
    signal.AddListener(&b, &Listener::OnCount);
    signal.Dispatch(1);
    EXPECT_EQ(journal, (Journal{"first:1", "b:1"}));

    journal.clear();
    // Has to go before the second dispatch, or it would write to the journal and add a once more.
    signal.RemoveListener(engine::ListenerId::Keyed(this, 1));
    signal.Dispatch(2);
    EXPECT_EQ(journal, (Journal{"a:2"}));
}

TEST_F(SignalsTest, AThrowingHandlerEndsTheDispatchAndReachesTheCaller) {
    auto& signal = Signals::Get<CountSignal>();
    const auto thrower = engine::ListenerId::Keyed(this, 2);
    // Added ahead of b, so the empty journal shows that the handlers after the throwing one are
    // skipped.
    signal.AddListener(thrower, [](int) { throw std::runtime_error("boom"); });
    signal.AddListener(&b, &Listener::OnCount);
    EXPECT_THROW(signal.Dispatch(1), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    // TearDown removes only a and b, so this handler has to be taken off here or it would throw in
    // later dispatches.
    signal.RemoveListener(thrower);
}

TEST_F(SignalsTest, AHandlerOfADestroyedComponentIsNeverCalled) {
    auto* component = World().CreateObject("listener")->AddComponent<ListeningComponent>();
    component->journal = &journal;
    Signals::Get<CountSignal>().AddListener(component, &ListeningComponent::OnCount);
    Signals::Get<CountSignal>().Dispatch(1);
    engine::Destroy(&component->GetObject());
    // Lets the runtime complete the destruction. No listener is removed by hand: the signal itself
    // has to notice that the component is gone.
    Runtime().Step(0.02f);
    Signals::Get<CountSignal>().Dispatch(2);
    EXPECT_EQ(journal, (Journal{"component:1"}));
}

void Ping() {
    static int calls = 0;
    ++calls;
}

TEST_F(SignalsTest, HandlersByHashOnlyReachSignalsWithoutArguments) {
    int pings = 0;
    const auto id = engine::ListenerId::Keyed(this, 3);
    // Called only so that the signal exists in the hub before it is looked up by name.
    Signals::Get<PingSignal>();
    const std::size_t countListeners = Signals::Get<CountSignal>().ListenerCount();
    Signals::AddListenerToHash("Ruvan.PingSignal", id, [&pings] { ++pings; });
    // CountSignal passes an int, so a handler without arguments is not added. The unknown name on
    // the next line is ignored as well, and neither call throws.
    Signals::AddListenerToHash("Ruvan.CountSignal", id, [&pings] { ++pings; });
    Signals::AddListenerToHash("Ruvan.Nothing", id, [&pings] { ++pings; });
    EXPECT_EQ(Signals::Get<CountSignal>().ListenerCount(), countListeners);

    // A plain function is its own identity, so it is added and removed without an id.
    Signals::Get<PingSignal>().AddListener(&Ping);
    Signals::Get<PingSignal>().Dispatch();
    EXPECT_EQ(pings, 1);
    Signals::RemoveListenerFromHash("Ruvan.PingSignal", id);
    Signals::Get<PingSignal>().RemoveListener(&Ping);
    Signals::Get<PingSignal>().Dispatch();
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(Signals::Get<PingSignal>().ListenerCount(), 0u);
}

TEST_F(SignalsTest, ThreeArgumentsArriveInOrder) {
    std::string seen;
    const auto id = engine::ListenerId::Keyed(this, 4);
    Signals::Get<TripleSignal>().AddListener(id, [&seen](int i, float f, std::string s) {
        // std::to_string prints a float with six decimals, which is why 0.5 is expected as
        // 0.500000.
        seen = std::to_string(i) + " " + std::to_string(f) + " " + s;
    });
    Signals::Get<TripleSignal>().Dispatch(7, 0.5f, "x");
    EXPECT_EQ(seen, "7 0.500000 x");
    // The handler holds a reference to the local string, so it must not stay on the signal after
    // the test returns.
    Signals::Get<TripleSignal>().RemoveListener(id);
}

}  // namespace
}  // namespace Ruvan
