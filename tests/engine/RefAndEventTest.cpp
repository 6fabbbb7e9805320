#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class RefTest : public testing_support::EngineFixture {};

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

}  // namespace
