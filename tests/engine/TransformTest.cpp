#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

using testing_support::ExpectNear;

struct EulerCase {
    Vector3 euler;
    Vector3 forward;  // where +z ends up
    Vector3 up;       // where +y ends up
};

// The order is z, then x, then y: the yaw is applied last, in world axes.
class EulerOrderTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrderTest, RotatesAxesInTheFixedOrder) {
    const EulerCase& c = GetParam();
    const Quaternion q = engine::QuaternionFromEuler(c.euler);
    ExpectNear(q * engine::kForward, c.forward);
    ExpectNear(q * engine::kUp, c.up);
    // The angles come back in [0, 360) and give the same rotation.
    const Vector3 back = engine::EulerFromQuaternion(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    const Quaternion again = engine::QuaternionFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EulerOrderTest,
    testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
                    EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},  // yaw left, read back as 270
                    EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
                    EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
                    EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch, then yaw
                    EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll, then yaw
                    EulerCase{{30, 45, 60}, {0.61237f, -0.5f, 0.61237f}, {-0.43559f, 0.43301f, 0.78914f}}));

class TransformTest : public testing_support::EngineFixture {
  protected:
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return World().CreateObject(name, parent)->GetTransform();
    }
};

struct ReparentCase {
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 parentScale;
    Vector3 childWorldPosition;
    Vector3 childWorldEuler;
};

class ReparentTest : public testing_support::EngineFixture,
                     public testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldPlacement) {
    const ReparentCase& c = GetParam();
    engine::Transform& parent = World().CreateObject("parent")->GetTransform();
    parent.SetPosition(c.parentPosition);
    parent.SetEulerAngles(c.parentEuler);
    parent.SetLocalScale(c.parentScale);
    engine::Transform& child = World().CreateObject("child")->GetTransform();
    child.SetPosition(c.childWorldPosition);
    child.SetEulerAngles(c.childWorldEuler);
    const Quaternion worldRotation = child.GetRotation();

    child.SetParent(&parent);
    ExpectNear(child.GetPosition(), c.childWorldPosition);
    EXPECT_NEAR(std::abs(glm::dot(child.GetRotation(), worldRotation)), 1.0f, 1e-4f);
    ExpectNear(child.GetLossyScale(), Vector3(1.0f));

    // Moving the parent carries the child; un-parenting keeps where it is.
    parent.SetPosition(c.parentPosition + Vector3(1, 0, 0));
    ExpectNear(child.GetPosition(), c.childWorldPosition + Vector3(1, 0, 0));
    child.SetParent(nullptr);
    ExpectNear(child.GetPosition(), c.childWorldPosition + Vector3(1, 0, 0));
    ExpectNear(child.GetLocalPosition(), c.childWorldPosition + Vector3(1, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentTest,
    testing::Values(ReparentCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}},
                    ReparentCase{{5, 0, 5}, {0, 90, 0}, {1, 1, 1}, {1, 2, 3}, {0, 45, 0}},
                    ReparentCase{{-2, 1, 4}, {10, 20, 30}, {2, 2, 2}, {3, -1, 7}, {5, 80, 0}},
                    ReparentCase{{0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {4, 6, 8}, {0, 0, 0}}));

TEST_F(TransformTest, NestedScaleAndPositionCompose) {
    engine::Transform& a = Make("a");
    engine::Transform& b = Make("b", &a);
    engine::Transform& c = Make("c", &b);
    a.SetLocalScale({2, 2, 2});
    b.SetLocalPosition({1, 0, 0});
    b.SetLocalScale({3, 3, 3});
    c.SetLocalPosition({0, 1, 0});
    ExpectNear(c.GetLossyScale(), {6, 6, 6});
    ExpectNear(c.GetPosition(), {2, 6, 0});
    a.SetEulerAngles({0, 90, 0});
    ExpectNear(b.GetPosition(), {0, 0, -2});
    ExpectNear(c.GetPosition(), {0, 6, -2});
    ExpectNear(c.InverseTransformPoint(c.GetPosition()), {0, 0, 0});
    ExpectNear(b.InverseTransformPoint({0, 6, -2}), {0, 1, 0});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    engine::Transform& root = Make("root");
    Make("x", &root);
    engine::Transform& y = Make("y", &root);
    Make("z", &root);
    EXPECT_EQ(y.GetSiblingIndex(), 1);
    y.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &y);
    y.SetAsLastSibling();
    EXPECT_EQ(y.GetSiblingIndex(), 2);
    y.SetSiblingIndex(1);
    EXPECT_EQ(root.GetChild(1)->GetObject().GetName(), "y");
    EXPECT_EQ(root.Find("z")->GetObject().GetName(), "z");
    EXPECT_EQ(root.Find("missing"), nullptr);
}

// The child list grows past its first room and keeps its order through moves and removals; the
// moved-out child marks its old parent's list shorter.
TEST_F(TransformTest, ManyChildrenKeepTheirOrder) {
    engine::Transform& root = Make("root");
    engine::Transform& other = Make("other");
    std::vector<engine::Transform*> expected;
    for (int i = 0; i < 11; ++i)
        expected.push_back(&Make("c", &root));
    EXPECT_EQ(std::vector<engine::Transform*>(root.Children()), expected);
    expected[7]->SetAsFirstSibling();
    std::rotate(expected.begin(), expected.begin() + 7, expected.begin() + 8);
    expected[2]->SetParent(&other);
    EXPECT_EQ(other.ChildCount(), 1);
    expected.erase(expected.begin() + 2);
    expected[9]->SetSiblingIndex(3);
    std::rotate(expected.begin() + 3, expected.begin() + 9, expected.begin() + 10);
    EXPECT_EQ(std::vector<engine::Transform*>(root.Children()), expected);
    EXPECT_EQ(root.ChildCount(), 10);
    for (int i = 0; i < root.ChildCount(); ++i)
        EXPECT_EQ(root.GetChild(i)->GetSiblingIndex(), i);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    engine::Transform& a = Make("a");
    engine::Transform& b = Make("b", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    engine::Transform& t = Make("t");
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, 5});
    ExpectNear(t.GetForward(), {0, 0, 1});
    t.LookAt({5, 0, 1});
    ExpectNear(t.GetForward(), {1, 0, 0});
    EXPECT_NEAR(t.GetEulerAngles().y, 90.0f, 1e-3f);
}

// Notes the slots it is told about.
class SlotLog final : public engine::TransformWatcher {
  public:
    void TransformChanged(std::int32_t slot) override { told.push_back(slot); }
    std::vector<std::int32_t> told;
};

TEST_F(TransformTest, AWatcherIsToldOfEveryMoveSinceTheLastRead) {
    engine::Transform& parent = Make("parent");
    engine::Transform& child = Make("child", &parent);
    SlotLog log;
    child.SetWatcher(&log, 7);
    (void)child.GetPosition();

    child.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(log.told, (std::vector<std::int32_t>{7}));
    (void)child.GetPosition();
    parent.Rotate({0, 90, 0});  // moves the child
    parent.SetPosition({0, 0, 3});
    EXPECT_EQ(log.told.size(), 2u) << "not read in between: once is enough";
    ExpectNear(child.GetPosition(), {0, 0, 2});
    parent.SetParent(&Make("grandparent"));
    child.SetLocalScale({2, 2, 2});
    EXPECT_EQ(log.told.size(), 4u);

    child.SetWatcher(nullptr);
    child.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(log.told.size(), 4u);
}

// A position watch is not told when only its own transform turns (its position stays), and such
// a turn does not swallow the next move, which is told without a read in between. Changes that do
// move it (its position, scale or parent, a turn of its parent) are told as to any watcher, and
// the turned transform's children and their watchers are marked as before.
TEST_F(TransformTest, APositionWatchIsNotToldOfATurnInPlace) {
    for (const bool underParent : {false, true}) {
        engine::Transform& parent = Make("parent");
        parent.SetPosition({1, 0, 2});
        engine::Transform& unit = underParent ? Make("unit", &parent) : Make("unit");
        engine::Transform& child = Make("child", &unit);
        child.SetLocalPosition({0, 0, 1});
        SlotLog positions;
        SlotLog placements;
        unit.SetWatcher(&positions, 1, engine::Transform::Watch::Position);
        child.SetWatcher(&placements, 2);
        (void)unit.GetPosition();
        (void)child.GetPosition();

        unit.SetRotation(engine::LookRotation({1, 0, 0}));
        unit.SetForward({0, 0, -1});
        EXPECT_TRUE(positions.told.empty());
        EXPECT_EQ(placements.told, (std::vector<std::int32_t>{2}));
        ExpectNear(child.GetPosition(), unit.GetPosition() + Vector3(0, 0, -1));

        unit.SetLocalRotation(engine::LookRotation({1, 0, 0}));
        unit.SetPosition({3, 0, 0});
        EXPECT_EQ(positions.told, (std::vector<std::int32_t>{1})) << "the turn before did not hide the move";
        ExpectNear(unit.GetPosition(), {3, 0, 0});
        unit.SetLocalScale({2, 2, 2});
        EXPECT_EQ(positions.told.size(), 2u);
        (void)unit.GetPosition();
        if (underParent) {
            parent.Rotate({0, 90, 0});
            EXPECT_EQ(positions.told.size(), 3u);
        }

        // A placement watch is told of a turn.
        (void)unit.GetPosition();
        unit.SetWatcher(&placements, 4);
        unit.SetRotation(engine::LookRotation({0, 0, 1}));
        EXPECT_EQ(placements.told.back(), 4);
    }
}

// The joint write gives the placement of the two writes it stands for, under a moved, turned and
// scaled parent and at the scene root, and tells a watcher of the subtree.
TEST_F(TransformTest, SettingPositionAndScaleAtOnceMatchesTheTwoWrites) {
    engine::Transform& parent = Make("parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({10, 35, -20});
    parent.SetLocalScale({2, 0.5f, 3});
    for (engine::Transform* above : {&parent, static_cast<engine::Transform*>(nullptr)}) {
        engine::Transform& joint = Make("joint", above);
        engine::Transform& twice = Make("twice", above);
        engine::Transform& child = Make("child", &joint);
        child.SetLocalPosition({0, 1, 0});
        SlotLog log;
        child.SetWatcher(&log, 3);
        (void)child.GetPosition();
        const Vector3 at(4.25f, -1.5f, 0.75f);
        const Vector3 scale(0.3f, 0.7f, 1.1f);
        joint.SetPositionAndLocalScale(at, scale);
        twice.SetLocalScale(scale);
        twice.SetPosition(at);
        EXPECT_EQ(joint.GetLocalPosition(), twice.GetLocalPosition());
        EXPECT_EQ(joint.GetLocalScale(), twice.GetLocalScale());
        EXPECT_EQ(joint.LocalToWorld(), twice.LocalToWorld());
        EXPECT_EQ(log.told, (std::vector<std::int32_t>{3}));
        // Written again before anyone read it: stale already, nobody is told twice, and the next
        // read still sees the last write.
        joint.SetPositionAndLocalScale(scale, at);
        twice.SetLocalScale(at);
        twice.SetPosition(scale);
        EXPECT_EQ(log.told.size(), 1u);
        EXPECT_EQ(joint.LocalToWorld(), twice.LocalToWorld());
        ExpectNear(child.GetPosition(), twice.TransformPoint({0, 1, 0}));
    }
}

// A root answers its position and rotation from its local values, without working out the
// matrix: the same bits as the matrix, a reader of the world version still sees each move, also
// one read that way in between, a child of the root is placed after its parent's move, and a
// watcher of the root is told of a move after such a read.
TEST_F(TransformTest, ARootReadsItsPlacementAsTheMatrixHasIt) {
    engine::Transform& root = Make("root");
    engine::Transform& child = Make("child", &root);
    child.SetLocalPosition({0, 0, 1});
    const std::uint64_t before = root.GetWorldVersion();
    root.SetPosition({1.25f, -3.5f, 7.0f / 3.0f});
    root.SetRotation(engine::LookRotation({0.3f, -0.2f, -0.9f}));
    const Vector3 read = root.GetPosition();
    const Quaternion turned = root.GetRotation();
    EXPECT_GT(root.GetWorldVersion(), before);
    EXPECT_EQ(read, Vector3(root.LocalToWorld()[3]));
    EXPECT_EQ(turned, root.GetRotation());
    const std::uint64_t read1 = root.GetWorldVersion();
    root.SetPosition({2, 0, 0});
    EXPECT_EQ(root.GetPosition(), Vector3(2, 0, 0));
    EXPECT_GT(root.GetWorldVersion(), read1);
    ExpectNear(child.GetPosition(), Vector3(2, 0, 0) + turned * Vector3(0, 0, 1));
    root.SetPosition({4, 0, 0});
    (void)root.GetPosition();
    root.SetPosition({5, 0, 0});
    ExpectNear(child.GetPosition(), Vector3(5, 0, 0) + turned * Vector3(0, 0, 1));

    // A watcher of the root counts such a read as a read.
    SlotLog log;
    root.SetWatcher(&log, 5);
    (void)root.GetPosition();
    root.SetPositionAndLocalScale({6, 0, 0}, {1, 1, 1});
    root.SetPositionAndLocalScale({7, 0, 0}, {1, 1, 1});
    EXPECT_EQ(log.told.size(), 1u) << "not read in between: once is enough";
    EXPECT_EQ(root.GetPosition(), Vector3(7, 0, 0));
    root.SetPositionAndLocalScale({8, 0, 0}, {1, 1, 1});
    EXPECT_EQ(log.told.size(), 2u);
    (void)root.GetRotation();
    root.SetPositionAndLocalScale({9, 0, 0}, {1, 1, 1});
    EXPECT_EQ(log.told.size(), 3u);
}

}  // namespace
