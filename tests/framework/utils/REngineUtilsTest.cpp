/*
 * Exercises the REngineUtils helpers on scene objects in a running world: null checks, component
 * lookup and removal, gradients, prefab detection and device queries. Objects come from World(),
 * and a test that destroys or removes something steps Runtime() once before it looks at the
 * outcome. Two of the local component classes are registered, so that adding by name has something
 * to find.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "framework/utils/REngineUtils.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

// Part has no registration here and is added by type. Unrelated shares just the Component base
// with it, so it can be found by name and must still be refused as a Part.
class Part : public engine::Component {};
class DerivedPart : public Part {};
class Unrelated : public engine::Component {};

STONETOWER_COMPONENT(DerivedPart, c) {
    (void)c;
}
STONETOWER_COMPONENT(Unrelated, c) {
    (void)c;
}

class REngineUtilsTest : public testing_support::FrameworkFixture {};

TEST_F(REngineUtilsTest, AComponentIsNullOnceItsObjectIsDestroyed) {
    engine::SceneObject* object = World().CreateObject("holder");
    const engine::Ref<Part> part(object->AddComponent<Part>());
    EXPECT_FALSE(REngineUtils::IsNull(part));
    engine::Destroy(object);
    Runtime().Step(0.02f);
    // The handle was not reassigned: it reads as null by itself after the step, just as a Ref that
    // never held anything does.
    EXPECT_TRUE(REngineUtils::IsNull(part));
    EXPECT_TRUE(REngineUtils::IsNull(engine::Ref<Part>()));
}

TEST_F(REngineUtilsTest, ComponentLookupAddRemove) {
    engine::SceneObject* parent = World().CreateObject("parent");
    engine::SceneObject* child = World().CreateObject("child", &parent->GetTransform());
    engine::SceneObject* grandchild = World().CreateObject("grandchild", &child->GetTransform());
    Part* inChild = child->AddComponent<Part>();
    Part* inGrandchild = grandchild->AddComponent<Part>();

    // With true the search takes in children, so child's Part is returned and parent gains none.
    // With false just parent counts, so the next call adds one.
    EXPECT_EQ(REngineUtils::AddComponentIfNotHave<Part>(parent, true), inChild);
    Part* own = REngineUtils::AddComponentIfNotHave<Part>(parent, false);
    EXPECT_EQ(&own->GetObject(), parent);
    EXPECT_EQ(REngineUtils::AddComponentIfNotHave<Part>(parent, false), own);
    // Parent owns a Part by now, yet it is left out: the result holds descendants, child before
    // grandchild.
    EXPECT_EQ(REngineUtils::OnlyGetComponentsInChildren<Part>(parent),
              (std::vector<Part*>{inChild, inGrandchild}));
    EXPECT_TRUE(REngineUtils::OnlyGetComponentsInChildren<Part>(nullptr).empty());

    REngineUtils::RemoveComponent<Part>(parent);
    Runtime().Step(0.02f);
    EXPECT_EQ(parent->GetComponent<Part>(), nullptr);
    EXPECT_EQ(child->GetComponent<Part>(), inChild);
}

TEST_F(REngineUtilsTest, AComponentAddedByNameMustBeOfTheAskedKind) {
    engine::SceneObject* object = World().CreateObject("holder");
    Part* derived = REngineUtils::AddComponentIfNotHave<Part>(object, "DerivedPart", false);
    ASSERT_NE(dynamic_cast<DerivedPart*>(derived), nullptr);
    EXPECT_EQ(REngineUtils::AddComponentIfNotHave<Part>(object, "DerivedPart", false), derived);

    engine::SceneObject* other = World().CreateObject("other");
    // The name is registered but the class is no Part, so the caller gets null, and the empty
    // component list below shows that nothing stays behind.
    EXPECT_EQ(REngineUtils::AddComponentIfNotHave<Part>(other, "Unrelated", false), nullptr);
    EXPECT_EQ(REngineUtils::AddComponentIfNotHave<Part>(other, "NoSuchPart", false), nullptr);
    EXPECT_TRUE(other->Components().empty());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "No component class is named NoSuchPart"));
}

TEST_F(REngineUtilsTest, AGradientFromOneColourFadesBetweenTwoAlphas) {
    // Only alpha moves, from 1 at time 0 to 0 at time 1; red, green and blue are the same at both
    // ends.
    const engine::Gradient gradient = REngineUtils::ToGradient({1.0f, 0.5f, 0.0f, 1.0f}, 1.0f, 0.0f);
    EXPECT_EQ(gradient.ColorKeys().size(), 2u);
    EXPECT_EQ(gradient.Evaluate(0.0f), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(gradient.Evaluate(1.0f), engine::Color(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(REngineUtilsTest, ATemplatesPrototypeIsAPrefabAPlacedObjectIsNot) {
    const auto prototype = engine::ObjectTemplate::FromJson({{"name", "Thing"}}, "Thing", "test");
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(REngineUtils::IsPrefab(&prototype->Root()));
    EXPECT_FALSE(REngineUtils::IsPrefab(World().CreateObject("placed")));
    EXPECT_FALSE(REngineUtils::IsPrefab(nullptr));
}

TEST_F(REngineUtilsTest, DeviceQueriesAnswerForTheDesktop) {
    EXPECT_EQ(REngineUtils::GetPackageName(), engine::Application::Identifier());
    EXPECT_EQ(REngineUtils::GetPersistentDataPathInternal(), engine::DataFolder::PathText());
    EXPECT_EQ(REngineUtils::GetVersionCode(), engine::Application::VersionCode());
    EXPECT_EQ(REngineUtils::Clamp(5, 1, 3), 3);
    EXPECT_EQ(REngineUtils::Clamp(-5, 1, 3), 1);
    EXPECT_EQ(REngineUtils::Clamp(2, 1, 3), 2);
    int called = 0;
    // The callback has run by the time the call returns, with no runtime step between.
    REngineUtils::EditorDelayCall([&called] { ++called; });
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace Ruvan
