#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class RefTest : public testing_support::EngineFixture {};

struct Probe : engine::Object {
    int value = 0;
    void OnValue(int v) { value = v; }
};
struct DerivedProbe : Probe {};

// Made before main and destroyed after it: the table of lives is there at both ends.
DerivedProbe startupProbe;
const engine::Ref<Probe> startupRef(&startupProbe);

class Listener : public engine::Component {
  public:
    void OnValue(int v) { seen.push_back(v); }
    std::vector<int> seen;
};

TEST_F(RefTest, ReadsNullOnceTheObjectIsDestroyed) {
    engine::SceneObject* o = World().CreateObject("o");
    auto* c = o->AddComponent<Listener>();
    engine::Ref<engine::SceneObject> objectRef(o);
    engine::Ref<Listener> componentRef(c);
    engine::Ref<engine::Transform> transformRef(&o->GetTransform(), *o);
    engine::Destroy(o);
    EXPECT_FALSE(engine::IsNull(objectRef));  // still there until the end of the frame
    Runtime().Step(0.01f);
    EXPECT_TRUE(engine::IsNull(objectRef));
    EXPECT_TRUE(engine::IsNull(componentRef));
    EXPECT_TRUE(engine::IsNull(transformRef));
    EXPECT_TRUE(objectRef == nullptr);
}

TEST_F(RefTest, ComponentRefDiesWithItsComponentOnly) {
    engine::SceneObject* o = World().CreateObject("o");
    engine::Ref<Listener> ref(o->AddComponent<Listener>());
    engine::Ref<engine::SceneObject> objectRef(o);
    engine::Destroy(ref.Get());
    Runtime().Step(0.01f);
    EXPECT_TRUE(engine::IsNull(ref));
    EXPECT_FALSE(engine::IsNull(objectRef));
}

// A ref watches one life, not a slot: once a new object reuses a destroyed object's slot, refs to
// the old one (and every copy, move and conversion of them) stay null and refs to the new one live.
TEST(RefLifeTest, AStaleRefStaysNullWhenItsSlotIsReused) {
    EXPECT_EQ(startupRef.Get(), &startupProbe);
    auto old = std::make_unique<DerivedProbe>();
    const engine::Ref<DerivedProbe> stale(old.get());
    engine::Ref<Probe> staleBase = stale;
    engine::Ref<DerivedProbe> staleCopy = stale;
    const engine::Ref<int> stalePart(&old->value, *old);
    engine::Event<int> e;
    e.Add(static_cast<Probe*>(old.get()), &Probe::OnValue);
    const void* oldSlot = old->GetLifetime().Where();
    old.reset();

    auto next = std::make_unique<DerivedProbe>();
    ASSERT_EQ(next->GetLifetime().Where(), oldSlot);  // the slot was reused
    const engine::Ref<DerivedProbe> live(next.get());
    e.Add(static_cast<Probe*>(next.get()), &Probe::OnValue);
    const engine::Ref<DerivedProbe> moved = std::move(staleCopy);
    const engine::Ref<engine::Object> staleObject = moved;
    for (const void* target :
         {static_cast<const void*>(stale.Get()), static_cast<const void*>(staleBase.Get()),
          static_cast<const void*>(moved.Get()), static_cast<const void*>(stalePart.Get()),
          static_cast<const void*>(staleObject.Get())})
        EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(stale == nullptr);
    EXPECT_TRUE(stale == staleBase);  // both null
    EXPECT_FALSE(stale == live);

    const engine::Ref<Probe> liveBase = live;
    engine::Ref<Probe> liveCopy;
    liveCopy = liveBase;
    EXPECT_EQ(live.Get(), next.get());
    EXPECT_TRUE(liveBase == live);
    EXPECT_TRUE(liveCopy == next.get());
    e.Invoke(3);  // the old owner's listener is skipped, the new one's called
    EXPECT_EQ(next->value, 3);

    next.reset();
    EXPECT_TRUE(engine::IsNull(live));
    EXPECT_TRUE(engine::IsNull(liveCopy));
}

// Lives over several chunks of the table, ended and begun again in a mixed order.
TEST(RefLifeTest, RefsFollowTheirOwnLifeAcrossManyReuses) {
    std::vector<std::unique_ptr<Probe>> objects;
    std::vector<engine::Ref<Probe>> refs;
    for (int i = 0; i < 10000; ++i) {
        objects.push_back(std::make_unique<Probe>());
        refs.emplace_back(objects.back().get());
    }
    for (std::size_t i = 0; i < objects.size(); i += 2)
        objects[i].reset();
    for (int i = 0; i < 5000; ++i) {
        objects.push_back(std::make_unique<Probe>());
        refs.emplace_back(objects.back().get());
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(refs[i].Get(), objects[i].get()) << i;
    EXPECT_TRUE(engine::Lifetime().Alive());  // the watch of nothing
}

TEST(EventTest, CallsInOrderAndTwiceWhenAddedTwice) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    e.Add(engine::ListenerId::Keyed(&a, 1), [&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add(engine::ListenerId::Keyed(&b, 1), [&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Add(engine::ListenerId::Keyed(&a, 1), [&](int v) { calls.push_back("a'" + std::to_string(v)); });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a'7"}));
    // Removal takes out the last occurrence of the identity.
    calls.clear();
    EXPECT_TRUE(e.Remove(engine::ListenerId::Keyed(&a, 1)));
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_FALSE(e.Remove(engine::ListenerId::Keyed(&a, 2)));
}

TEST(EventTest, InvokeUsesASnapshot) {
    engine::Event<> e;
    int owner = 0;
    int first = 0, added = 0;
    e.Add(engine::ListenerId::Keyed(&owner, 1), [&] {
        ++first;
        e.Remove(engine::ListenerId::Keyed(&owner, 2));
        e.Add(engine::ListenerId::Keyed(&owner, 3), [&] { ++added; });
    });
    int removedCalls = 0;
    e.Add(engine::ListenerId::Keyed(&owner, 2), [&] { ++removedCalls; });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removedCalls, 1);  // was in the snapshot
    EXPECT_EQ(added, 0);         // was not
    e.Invoke();
    EXPECT_EQ(added, 1);
}

// A nested Invoke sees the changes made before it; the outer one still calls its own list; a copy
// of the event keeps its listeners when the original changes; the event may be destroyed by one of
// its listeners.
TEST(EventTest, ChangesDuringAnInvokeReachOnlyLaterInvokes) {
    engine::Event<int> e;
    int owner = 0;
    std::vector<std::string> calls;
    e.Add(engine::ListenerId::Keyed(&owner, 1), [&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth > 0) return;
        e.Remove(engine::ListenerId::Keyed(&owner, 2));
        e.Add(engine::ListenerId::Keyed(&owner, 3), [&](int d) { calls.push_back("c" + std::to_string(d)); });
        e.Invoke(1);
    });
    e.Add(engine::ListenerId::Keyed(&owner, 2), [&](int d) { calls.push_back("b" + std::to_string(d)); });
    const engine::Event<int> copy = e;
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "c1", "b0"}));
    EXPECT_EQ(e.Count(), 2u);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_TRUE(copy.Contains(engine::ListenerId::Keyed(&owner, 2)));

    auto owned = std::make_unique<engine::Event<>>();
    int after = 0;
    owned->Add(engine::ListenerId::Keyed(&owner, 1), [&] { owned.reset(); });
    owned->Add(engine::ListenerId::Keyed(&owner, 2), [&] { ++after; });
    owned->Invoke();  // under AddressSanitizer this fails if the list died with the event
    EXPECT_EQ(after, 1);
}

TEST_F(RefTest, EventSkipsListenersWhoseOwnerIsDestroyed) {
    engine::Event<int> e;
    engine::SceneObject* o = World().CreateObject("o");
    auto* listener = o->AddComponent<Listener>();
    e.Add(listener, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(listener->seen, std::vector<int>{1});
    engine::Destroy(o);
    Runtime().Step(0.01f);
    e.Invoke(2);  // under AddressSanitizer this would fail if the freed listener were called
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(RefTest, MemberListenerIdentityRemoves) {
    engine::Event<int> e;
    auto* listener = World().CreateObject("o")->AddComponent<Listener>();
    e.Add(listener, &Listener::OnValue);
    e.Add(listener, &Listener::OnValue);
    e.Remove(listener, &Listener::OnValue);
    e.Invoke(5);
    EXPECT_EQ(listener->seen, std::vector<int>{5});
}

// Methods of owners, virtual ones among them, and handlers called in the order they were added;
// a method removed by an earlier listener of the same invoke is still called by it, once.
struct Caller {
    explicit Caller(std::vector<std::string>& log) : calls(&log) {}
    virtual ~Caller() = default;
    virtual void Heard(const std::string& what) { calls->push_back("caller " + what); }
    void Plain(const std::string& what) { calls->push_back("plain " + what); }
    std::vector<std::string>* calls;
};
struct LoudCaller : Caller {
    using Caller::Caller;
    void Heard(const std::string& what) override { calls->push_back("loud " + what); }
};

TEST(EventTest, MethodsAndHandlersKeepTheirOrder) {
    std::vector<std::string> calls;
    Caller quiet(calls);
    LoudCaller loud(calls);
    engine::Event<const std::string&> e;
    e.Add(&quiet, &Caller::Plain);
    e.Add(engine::ListenerId::Keyed(&quiet, 1), [&](const std::string& w) {
        calls.push_back("handler " + w);
        e.Remove(static_cast<Caller*>(&loud), &Caller::Heard);
    });
    e.Add(static_cast<Caller*>(&loud), &Caller::Heard);
    e.Add(&quiet, &Caller::Heard);
    e.Invoke("one");
    e.Invoke("two");
    EXPECT_EQ(calls, (std::vector<std::string>{"plain one", "handler one", "loud one", "caller one",
                                               "plain two", "handler two", "caller two"}));
}

}  // namespace
