/*
 * The tests pin down how Instance() creates and finds managers. A plain manager is an ordinary
 * object made once, while the two component kinds live together on one persistent host object,
 * which the first read creates. The later tests follow that host through destruction, a rival
 * component placed on another object and a scene load, each time asking Instance() again and
 * comparing the result with what the world contains.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "framework/singletons/RInstance.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/singletons/RInstanceSerializedMono.h"
#include "framework/utils/REngineUtils.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

// The value shows whether two reads reach the same object: a newly made one would hold 0 again.
class PlainManager : public RInstance<PlainManager> {
  public:
    int value = 0;
};
class MonoManager : public RInstanceMono<MonoManager> {};
class SerializedManager : public RInstanceSerializedMono<SerializedManager> {};

// Asks for its own instance while it is being added, as the game manager does.
class SelfReferencing : public RInstanceMono<SelfReferencing> {
  public:
    // Runs while the outer Instance() call is still adding the component, so this inner call has
    // to find the one being added instead of adding a second.
    void Awake() override { seenInAwake = Instance(); }
    SelfReferencing* seenInAwake = nullptr;
};

class SingletonTest : public testing_support::FrameworkFixture {
  protected:
    // Looks the host up by name at each call, so it gives null while there is none and never a
    // pointer kept from before a destruction.
    engine::SceneObject* Host() { return World().Find(REngineUtils::InstanceGOName); }
};

TEST_F(SingletonTest, APlainInstanceIsMadeOnce) {
    PlainManager::Instance()->value = 5;
    EXPECT_EQ(PlainManager::Instance(), PlainManager::Instance());
    EXPECT_EQ(PlainManager::Instance()->value, 5);
}

TEST_F(SingletonTest, TheFirstReadMakesThePersistentHostWithTheComponent) {
    // Must come before any read of a component instance, since that read is what creates the host.
    EXPECT_EQ(Host(), nullptr);
    MonoManager* mono = MonoManager::Instance();
    SerializedManager* serialized = SerializedManager::Instance();
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(&mono->GetObject(), Host());
    EXPECT_EQ(&serialized->GetObject(), Host());
    EXPECT_EQ(MonoManager::Instance(), mono);
    EXPECT_TRUE(Host()->IsPersistent());
    // One root for two managers shows that the second read reused the first one's host.
    EXPECT_EQ(World().Roots().size(), 1u);
}

TEST_F(SingletonTest, AComponentAskingForItselfInAwakeFindsItself) {
    SelfReferencing* self = SelfReferencing::Instance();
    EXPECT_EQ(self->seenInAwake, self);
    EXPECT_EQ(Host()->GetComponents<SelfReferencing>().size(), 1u);
}

// Covers two losses: first only the component goes and the next read must put a new one on the
// host, then the host itself goes and the next read must rebuild both. Addresses are not compared
// with the old ones, because freed memory may be handed out again.
TEST_F(SingletonTest, AfterDestructionTheNextReadMakesItAgain) {
    MonoManager* first = MonoManager::Instance();
    engine::Destroy(first);
    Runtime().Step(0.02f);
    MonoManager* second = MonoManager::Instance();
    EXPECT_EQ(&second->GetObject(), Host());

    engine::Destroy(Host());
    Runtime().Step(0.02f);
    EXPECT_EQ(Host(), nullptr);
    MonoManager* third = MonoManager::Instance();
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(&third->GetObject(), Host());
}

// Instance() looks on the host alone, so a component placed by hand on "Managers" is passed over
// and a second one is made.
TEST_F(SingletonTest, OnePlacedElsewhereIsNotFound) {
    auto* placed = World().CreateObject("Managers")->AddComponent<MonoManager>();
    MonoManager* instance = MonoManager::Instance();
    EXPECT_NE(instance, placed);
    EXPECT_EQ(&instance->GetObject(), Host());
}

TEST_F(SingletonTest, TheHostAndItsComponentsOutliveASceneLoad) {
    Runtime().Scenes().Register("Other", [](engine::World& world) { world.CreateObject("scenery"); });
    MonoManager* mono = MonoManager::Instance();
    engine::SceneObject* loose = World().CreateObject("loose");
    // The loose object is the control: its loss proves that the load really cleared the old scene.
    // The Ref can be asked about it afterwards, when the raw pointer may no longer be used.
    const engine::Ref<engine::SceneObject> looseRef(loose);
    Runtime().Scenes().LoadScene("Other");
    Runtime().Step(0.02f);
    EXPECT_TRUE(engine::IsNull(looseRef));
    EXPECT_EQ(MonoManager::Instance(), mono);
}

}  // namespace
}  // namespace Ruvan
