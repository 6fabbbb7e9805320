/*
 * Holds engine::ComponentCast to the answers of dynamic_cast, for component classes that inherit
 * singly, in a chain, alongside a foreign base and virtually. One object carries one component of
 * each such class, and ExpectSameAsDynamicCast walks that list for one target type after another.
 * A second test looks at GetComponent and GetComponents, whose results follow the order in which
 * the components were added and leave out those waiting for destruction.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class ComponentCastTest : public testing_support::EngineFixture {};

// Not a component: reached by a cross-cast, at an offset from the component.
class Tagged {
  public:
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};

class Base : public engine::Component {};
class Derived : public Base {};
class Other : public engine::Component {};
class WithTag : public engine::Component, public Tagged {
  public:
    int Tag() const override { return 7; }
};
// With a virtual base there is no static_cast from Component down to this class, so the cast needs
// the object's runtime type.
class Virtually : public virtual engine::Component {};
class FromVirtually : public Virtually {};

// Each class asked about each class, twice (the second answer comes from what was remembered):
// the answer is the one dynamic_cast gives, pointer for pointer.
template <typename T>
void ExpectSameAsDynamicCast(const std::vector<engine::Component*>& components) {
    for (int round = 0; round < 2; ++round) {
        for (engine::Component* c : components)
            EXPECT_EQ(engine::ComponentCast<T>::Of(*c), dynamic_cast<T*>(c))
                << c->TypeName() << " as " << typeid(T).name() << ", round " << round;
    }
}

TEST_F(ComponentCastTest, AnswersAsDynamicCastDoesForEveryKindOfClass) {
    engine::SceneObject* o = World().CreateObject("o");
    const std::vector<engine::Component*> components = {
        o->AddComponent<Base>(),    o->AddComponent<Derived>(),   o->AddComponent<Other>(),
        o->AddComponent<WithTag>(), o->AddComponent<Virtually>(), o->AddComponent<FromVirtually>(),
    };
    ExpectSameAsDynamicCast<engine::Component>(components);
    ExpectSameAsDynamicCast<const engine::Component>(components);
    ExpectSameAsDynamicCast<engine::Object>(components);
    ExpectSameAsDynamicCast<Base>(components);
    ExpectSameAsDynamicCast<const Base>(components);
    ExpectSameAsDynamicCast<Derived>(components);
    ExpectSameAsDynamicCast<Other>(components);
    ExpectSameAsDynamicCast<WithTag>(components);
    ExpectSameAsDynamicCast<Tagged>(components);
    ExpectSameAsDynamicCast<Virtually>(components);
    ExpectSameAsDynamicCast<FromVirtually>(components);

    // Index 3 is the WithTag component. Calling Tag through the result shows that the pointer was
    // moved to the Tagged part, where a bare reinterpretation of the component's address would
    // fail.
    const Tagged* tagged = engine::ComponentCast<Tagged>::Of(*components[3]);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->Tag(), 7);
}

TEST_F(ComponentCastTest, GetComponentFindsTheFirstLiveMatchInOrder) {
    engine::SceneObject* o = World().CreateObject("o");
    auto* other = o->AddComponent<Other>();
    auto* base = o->AddComponent<Base>();
    auto* derived = o->AddComponent<Derived>();
    auto* tagged = o->AddComponent<WithTag>();
    EXPECT_EQ(o->GetComponent<Base>(), base);
    EXPECT_EQ(o->GetComponent<Derived>(), derived);
    EXPECT_EQ(o->GetComponent<Other>(), other);
    EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(o->GetComponent<Virtually>(), nullptr);
    // A Derived is a Base too, so both are listed, in the order they were added.
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{base, derived}));
    // One being destroyed is passed over at once.
    engine::Destroy(base);
    // No frame has run since Destroy, so the lookup must skip the pending component by itself.
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{derived}));
}

}  // namespace
