/*
 * Places objects under parents, at the root or as copies, and checks where they end up, which
 * layer they take and when they wake. SetUp builds a parent that is moved, turned, scaled and on
 * layer 7, plus an object carrying a probe, and T() is that object's transform. ChangeTransform is
 * at the centre: its flags choose between local and world values for position, rotation and scale.
 * Layer setting, child removal, copying and small helpers follow, with null input tried along the
 * way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/epsilon.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "framework/placement/RTransform.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Compares each component within 1e-4, since a turn by 90 degrees leaves small float errors.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Remembers where its object stood when it woke.
class PlacedProbe : public engine::Component {
  public:
    void Awake() override {
        awakePosition = GetTransform().GetPosition();
        ++awakes;
    }
    Vector3 awakePosition{-1.0f};
    int awakes = 0;
};

STONETOWER_COMPONENT(PlacedProbe, c) {
    (void)c;
}

class RTransformTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        parent_ = World().CreateObject("Parent");
        parent_->GetTransform().SetPosition(Vector3(5, 0, 0));
        parent_->GetTransform().SetEulerAngles(Vector3(0, 90, 0));
        parent_->GetTransform().SetLocalScale(Vector3(2, 2, 2));
        parent_->SetLayer(7);
        object_ = World().CreateObject("Object");
        object_->AddComponent<PlacedProbe>();
    }
    engine::Transform& T() { return object_->GetTransform(); }

    SceneObject* parent_ = nullptr;
    SceneObject* object_ = nullptr;
};

TEST_F(RTransformTest, ThePositionModes) {
    // Parent at (5, 0, 0) turned 90 degrees about y: its own x axis points along world -z.
    struct Case {
        bool withParent;
        bool localPos;
        bool parentDirBased;
        Vector3 expected;
    };
    // The third flag counts only for a local position under a parent. Then (1, 0, 0) is doubled,
    // turned to (0, 0, -2) and added to (5, 0, 0); without it the offset is added along the world
    // axes, giving (6, 0, 0).
    const Case cases[] = {
        {true, false, false, Vector3(1, 0, 0)}, {true, false, true, Vector3(1, 0, 0)},
        {true, true, false, Vector3(6, 0, 0)},  {true, true, true, Vector3(5, 0, -2)},  // scaled by 2 too
        {false, true, true, Vector3(1, 0, 0)},  {false, false, false, Vector3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withParent << c.localPos << c.parentDirBased);
        RTransform::ChangeTransform(&T(), c.withParent ? &parent_->GetTransform() : nullptr, true,
                                    Vector3(1, 0, 0), c.localPos, c.parentDirBased);
        EXPECT_TRUE(Near(T().GetPosition(), c.expected)) << T().GetPosition().x << " " << T().GetPosition().z;
        EXPECT_EQ(T().GetParent(), c.withParent ? &parent_->GetTransform() : nullptr);
    }
}

TEST_F(RTransformTest, RotationAndScaleLocalOrWorld) {
    RTransform::ChangeTransform(&T(), &parent_->GetTransform(), true, Vector3(0), true, true,
                                Vector3(0, 10, 0), true, Vector3(0), true);
    EXPECT_NEAR(T().GetEulerAngles().y, 100.0f, 1e-3f);
    EXPECT_TRUE(Near(T().GetLocalScale(), Vector3(1)));  // (0, 0, 0) stands for 1
    EXPECT_TRUE(Near(T().GetLossyScale(), Vector3(2)));

    // The same angles and parent with the flags false: the parent's 90 is cancelled out, and a
    // world scale of 3 under a parent of 2 needs a local scale of 1.5.
    RTransform::ChangeTransform(&T(), &parent_->GetTransform(), true, Vector3(0), true, true,
                                Vector3(0, 10, 0), false, Vector3(3), false);
    EXPECT_NEAR(T().GetEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_TRUE(Near(T().GetLossyScale(), Vector3(3)));

    // Without a parent the flags do not matter: world values.
    RTransform::ChangeTransform(&T(), nullptr, true, Vector3(0), true, true, Vector3(0, 10, 0), true,
                                Vector3(4), true);
    EXPECT_NEAR(T().GetEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_TRUE(Near(T().GetLocalScale(), Vector3(4)));
}

// No rotation is placed as the identity without the Euler conversion: bit for bit what setting
// the Euler angles gives, and signed zeros still go through the conversion.
TEST_F(RTransformTest, TheRotationIsBitForBitThatOfTheEulerAngles) {
    // 0.0f and -0.0f compare equal, so the second and third entries catch a shortcut that tests
    // for zero with == and loses the sign.
    const Vector3 angles[] = {Vector3(0.0f), Vector3(-0.0f), Vector3(0.0f, -0.0f, 0.0f), Vector3(0, 10, 0),
                              Vector3(30, -45, 170)};
    // Compares the bytes, because == on floats would call the two zeros the same.
    const auto same = [](const engine::Quaternion& a, const engine::Quaternion& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    engine::Transform& parent = parent_->GetTransform();
    for (const Vector3& rot : angles) {
        SCOPED_TRACE(testing::Message() << rot.x << " " << rot.y << " " << rot.z);
        // Each block sets the angles directly on a new object and then through ChangeTransform on
        // T(), for the root, local and world cases in turn. The stored local rotation is compared,
        // so in the world case the undoing of the parent's turn must match to the bit too.
        engine::Transform& root = World().CreateObject("AtTheRoot")->GetTransform();
        root.SetEulerAngles(rot);
        RTransform::ChangeTransform(&T(), nullptr, true, Vector3(1, 2, 3), true, true, rot);
        EXPECT_TRUE(same(T().GetLocalRotation(), root.GetLocalRotation()));

        engine::Transform& local = World().CreateObject("Local")->GetTransform();
        local.SetParent(&parent, true);
        local.SetLocalEulerAngles(rot);
        RTransform::ChangeTransform(&T(), &parent, true, Vector3(0), true, true, rot, true);
        EXPECT_TRUE(same(T().GetLocalRotation(), local.GetLocalRotation()));

        engine::Transform& world = World().CreateObject("World")->GetTransform();
        world.SetParent(&parent, true);
        world.SetEulerAngles(rot);
        RTransform::ChangeTransform(&T(), &parent, true, Vector3(0), true, true, rot, false);
        EXPECT_TRUE(same(T().GetLocalRotation(), world.GetLocalRotation()));
    }
}

TEST_F(RTransformTest, UnlinkedObjectsEndAtTheRootWherePlacedWithTheParentsLayer) {
    SceneObject* child = World().CreateObject("Child", &T());
    // With the third argument false, the parent serves for placing and for the layer but is not
    // kept. The position (5, 0, -2) is the local, parent-based one from ThePositionModes, and
    // layer 7 reaches the child as well.
    RTransform::ChangeTransform(&T(), &parent_->GetTransform(), false, Vector3(1, 0, 0), true, true);
    EXPECT_EQ(T().GetParent(), nullptr);
    EXPECT_TRUE(Near(T().GetPosition(), Vector3(5, 0, -2)));
    EXPECT_EQ(object_->GetLayer(), 7);
    EXPECT_EQ(child->GetLayer(), 7);
}

TEST_F(RTransformTest, LayersOnlyInRange) {
    SceneObject* child = World().CreateObject("Child", &T());
    RTransform::SetLayer(object_, 4);
    // Layers run from 0 to 31, so both values are just out of range; the refused calls leave layer
    // 4 in place.
    for (int bad : {32, -1})
        RTransform::SetLayer(object_, bad);
    RTransform::SetLayer(object_, "NoSuchLayer");
    RTransform::SetLayer(object_, "");
    RTransform::SetLayer(static_cast<SceneObject*>(nullptr), 3);
    EXPECT_EQ(object_->GetLayer(), 4);
    EXPECT_EQ(child->GetLayer(), 4);
    RTransform::SetLayer(object_, "UI");
    EXPECT_EQ(child->GetLayer(), engine::Layers::NameToLayer("UI"));
}

TEST_F(RTransformTest, DestroyChildrenEmptiesAtOnceAndDestroysAtTheEndOfTheFrame) {
    engine::Ref<SceneObject> a(World().CreateObject("A", &T()));
    engine::Ref<SceneObject> b(World().CreateObject("B", &T()));
    RTransform::DestroyChildren(&T());
    // The children are unlinked at once but live on until the step, so code that runs in between
    // may still reach them through a reference.
    EXPECT_EQ(T().ChildCount(), 0);
    EXPECT_FALSE(engine::IsNull(a));
    Runtime().Step(0.02f);
    EXPECT_TRUE(engine::IsNull(a));
    EXPECT_TRUE(engine::IsNull(b));
    RTransform::DestroyChildren(nullptr);
}

TEST_F(RTransformTest, ACopyIsPlacedBeforeItWakes) {
    SceneObject* copy =
        RTransform::Instantiate(object_, &parent_->GetTransform(), false, Vector3(0, 0, 3), false);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    PlacedProbe* probe = copy->GetComponent<PlacedProbe>();
    EXPECT_EQ(probe->awakes, 1);
    // Had the copy woken before it was placed, the probe would have kept the earlier position. The
    // single awake also rules out a second wake-up after the move.
    EXPECT_TRUE(Near(probe->awakePosition, Vector3(0, 0, 3)));
    EXPECT_EQ(copy->GetLayer(), 7);

    PlacedProbe* typed =
        RTransform::Instantiate(object_->GetComponent<PlacedProbe>(), nullptr, true, Vector3(2, 0, 0));
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed, object_->GetComponent<PlacedProbe>());
    EXPECT_TRUE(Near(typed->awakePosition, Vector3(2, 0, 0)));
    EXPECT_EQ(RTransform::Instantiate(static_cast<const SceneObject*>(nullptr)), nullptr);

    // InstantiateByPrefab is given no position here, so the copy takes the local one of its
    // source.
    T().SetLocalPosition(Vector3(0, 1, 0));
    SceneObject* own = RTransform::InstantiateByPrefab(object_, &parent_->GetTransform());
    EXPECT_TRUE(Near(own->GetTransform().GetLocalPosition(), Vector3(0, 1, 0)));
}

TEST_F(RTransformTest, ByNameReusesALinkedChildOrMakesANewObject) {
    PlacedProbe* made = RTransform::Instantiate<PlacedProbe>("Holder", &parent_->GetTransform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().GetName(), "Holder");
    EXPECT_EQ(made->GetTransform().GetParent(), &parent_->GetTransform());
    // The same name under the same parent finds the component made above; with the fourth argument
    // false a new object is made although the name is taken.
    EXPECT_EQ(RTransform::Instantiate<PlacedProbe>("Holder", &parent_->GetTransform()), made);
    EXPECT_NE(RTransform::Instantiate<PlacedProbe>("Holder", &parent_->GetTransform(), true, false), made);
}

TEST_F(RTransformTest, SmallHelpers) {
    SceneObject* leaf = World().CreateObject("Leaf", &T());
    T().SetParent(&parent_->GetTransform());
    // Names run from the topmost parent down to the object itself. For null the result is nullopt,
    // not an empty text.
    EXPECT_EQ(RTransform::GetHierarchyString(&leaf->GetTransform(), "/"), "Parent/Object/Leaf");
    EXPECT_EQ(RTransform::GetHierarchyString(nullptr, "/"), std::nullopt);
    leaf->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    const RTransform::SimpleTrans before(leaf->GetTransform());
    EXPECT_EQ(before.pos, Vector3(1, 2, 3));
    RTransform::ResetTrans(&leaf->GetTransform());
    EXPECT_EQ(leaf->GetTransform().GetLocalPosition(), Vector3(0));
    EXPECT_EQ(leaf->GetTransform().GetLocalScale(), Vector3(1));
}

}  // namespace
}  // namespace Ruvan
