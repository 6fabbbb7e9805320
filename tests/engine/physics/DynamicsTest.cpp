#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::PhysicMaterial;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

class DynamicsTest : public testing_support::PhysicsFixture {};

TEST_F(DynamicsTest, FallingBodiesComeToRestOnTheGroundAtExactlyZeroVelocity) {
    Rigidbody* ball = Body(Sphere({0.0f, 3.0f, 0.0f}, 0.5f));
    Rigidbody* crate = Body(Box({3.0f, 2.0f, 0.0f}, Vector3(0.6f)));
    crate->SetAngularVelocity({3.0f, 2.0f, 4.0f});  // tumbles, then settles on a face
    auto* pillCollider = Capsule({-3.0f, 2.0f, 0.0f}, 0.3f, 1.6f);
    pillCollider->GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});  // tips over
    Rigidbody* pill = Body(pillCollider);
    Steps(200);
    for (Rigidbody* body : {ball, crate, pill}) {
        EXPECT_TRUE(body->IsSleeping()) << body->GetObject().GetName();
        EXPECT_EQ(body->GetVelocity(), Vector3(0.0f));
        EXPECT_EQ(body->GetAngularVelocity(), Vector3(0.0f));
    }
    EXPECT_NEAR(ball->GetPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetPosition().y, 0.3f, 0.02f);
    EXPECT_NEAR(pill->GetPosition().y, 0.3f, 0.03f);  // lying down
    // A push wakes it again.
    ball->AddForce({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(ball->IsSleeping());
    Steps(1);
    EXPECT_GT(ball->GetVelocity().z, 4.0f);
}

TEST_F(DynamicsTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10
    };
    for (const Case& c :
         {Case{ForceMode::Force, 10.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
          Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Rigidbody* body = Body(Sphere({0.0f, 5.0f, 0.0f}, 0.5f));
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        EXPECT_EQ(body->GetVelocity(), Vector3(0.0f));  // acts at the next step
        Steps(1);
        EXPECT_NEAR(body->GetVelocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // Used up by that step: the next one adds nothing.
        Steps(1);
        EXPECT_NEAR(body->GetVelocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        World().DestroyImmediate(&body->GetObject());
    }
}

TEST_F(DynamicsTest, ExplosionImpulseFallsOffWithDistanceAndPushesAway) {
    Physics::SetGravity(Vector3(0.0f));
    std::vector<Rigidbody*> bodies;
    for (float x : {1.2f, 2.2f, 3.2f, 4.7f})
        bodies.push_back(Body(Sphere({x, 5.0f, 0.0f}, 0.2f)));
    for (Rigidbody* b : bodies)
        b->AddExplosionForce(10.0f, {0.0f, 5.0f, 0.0f}, 4.0f, 0.0f, ForceMode::Impulse);
    Steps(1);
    // Distance to the nearest surface point: 1, 2, 3 and 4.5 (beyond the radius).
    for (int i = 0; i < 3; ++i) {
        const float expected = 10.0f * (1.0f - static_cast<float>(i + 1) / 4.0f);
        EXPECT_NEAR(bodies[static_cast<std::size_t>(i)]->GetVelocity().x, expected, 1e-3f);
        EXPECT_NEAR(bodies[static_cast<std::size_t>(i)]->GetVelocity().y, 0.0f, 1e-5f);
    }
    EXPECT_EQ(bodies[3]->GetVelocity(), Vector3(0.0f));
    // The upward modifier lowers the blast, so the push lifts.
    bodies[0]->SetVelocity(Vector3(0.0f));
    bodies[0]->AddExplosionForce(10.0f, {0.0f, 5.0f, 0.0f}, 4.0f, 3.0f, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(bodies[0]->GetVelocity().y, 0.0f);
    // A blast at the body's centre has no direction: no push, never NaN.
    bodies[1]->SetVelocity(Vector3(0.0f));
    bodies[1]->AddExplosionForce(10.0f, bodies[1]->GetWorldCenterOfMass(), 0.0f, 0.0f, ForceMode::Impulse);
    Steps(1);
    EXPECT_EQ(bodies[1]->GetVelocity(), Vector3(0.0f));
}

TEST_F(DynamicsTest, ConstraintsFreezeAxesAndUnitsPushEachOtherOnTheGround) {
    // Two walking capsules held upright at their height, as living units are.
    auto unit = [&](float x, float vx) {
        Rigidbody* b = Body(Capsule({x, 1.0f, 0.0f}, 0.5f, 2.0f));
        b->SetUseGravity(false);
        b->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
        b->SetVelocity({vx, 0.0f, 0.3f});
        b->GetObject().GetComponent<engine::Collider>()->SetMaterial(
            PhysicMaterial("No_Friction", 0.0f, 0.0f));
        return b;
    };
    Rigidbody* a = unit(-2.0f, 2.0f);
    Rigidbody* b = unit(2.0f, -2.0f);
    b->AddTorque({0.0f, 50.0f, 0.0f}, ForceMode::Impulse);
    Steps(100);
    const Vector3 pa = a->GetPosition();
    const Vector3 pb = b->GetPosition();
    EXPECT_GE(pb.x - pa.x, 0.95f);  // they meet and do not pass through each other
    EXPECT_EQ(pa.y, 1.0f);
    EXPECT_EQ(pb.y, 1.0f);
    EXPECT_EQ(b->GetTransform().GetRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_GT(pa.z, 0.3f);  // free axes keep moving
}

TEST_F(DynamicsTest, MaterialsDecideBounceAndSlide) {
    PhysicMaterial bouncy("Bouncy_Friction", 0.0f, 0.0f, 1.0f);
    bouncy.SetBounceCombine(PhysicMaterial::Combine::Maximum);
    PhysicMaterial slick("No_Friction", 0.0f, 0.0f, 0.0f);
    slick.SetFrictionCombine(PhysicMaterial::Combine::Minimum);
    PhysicMaterial grippy("Dead_Friction", 1.0f, 1.0f, 0.0f);
    grippy.SetFrictionCombine(PhysicMaterial::Combine::Maximum);

    auto* ball = Sphere({0.0f, 3.0f, 0.0f}, 0.5f);
    ball->SetMaterial(bouncy);
    Rigidbody* ballBody = Body(ball);
    auto slider = [&](float z, const PhysicMaterial& m) {
        auto* box = Box({-5.0f, 0.5f, z}, Vector3(1.0f));
        box->SetMaterial(m);
        Rigidbody* b = Body(box);
        b->SetConstraints(engine::kFreezeRotation);
        b->SetVelocity({4.0f, 0.0f, 0.0f});
        return b;
    };
    Rigidbody* sliding = slider(5.0f, slick);
    Rigidbody* stopping = slider(-5.0f, grippy);

    float peakAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (ballBody->GetVelocity().y > 0.0f) bounced = true;
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ballBody->GetPosition().y);
    }
    EXPECT_GT(peakAfterBounce, 2.5f);
    EXPECT_NEAR(sliding->GetVelocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(stopping->GetVelocity().x, 0.0f, 1e-3f);
    EXPECT_LT(stopping->GetPosition().x, -5.0f + 1.5f);
}

TEST_F(DynamicsTest, LayerMatrixLetsIgnoredLayersPassThrough) {
    Physics::IgnoreLayerCollision(9, 0);  // layer 9 does not meet the ground on layer 0
    Rigidbody* ghost = Body(Sphere({0.0f, 1.0f, 0.0f}, 0.5f));
    ghost->GetObject().SetLayer(9);
    Rigidbody* solid = Body(Sphere({3.0f, 1.0f, 0.0f}, 0.5f));
    Steps(50);
    EXPECT_LT(ghost->GetPosition().y, -1.0f);
    EXPECT_NEAR(solid->GetPosition().y, 0.5f, 0.02f);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

TEST_F(DynamicsTest, SettingsFromContentSetTheMatrixAndTheGroundOrChangeNothing) {
    engine::Layers::SetName(8, "RUnit");
    engine::Layers::SetName(9, "RDeadUnit");
    EXPECT_TRUE(Physics::ApplySettings(nlohmann::json::parse(R"({"gravity": [0, -20, 0], "groundHeight": -1,
        "ignoreLayerCollisions": [["RDeadUnit", "RUnit"]]})"),
                                       "physics.json"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics::GetGravity(), Vector3(0.0f, -20.0f, 0.0f));
    for (const char* bad : {R"({"gravity": [0, 1]})", R"({"groundLayer": "Nowhere"})",
                            R"({"ignoreLayerCollisions": [["RUnit"]]})", R"({"speed": 3})", R"([1])"}) {
        EXPECT_FALSE(Physics::ApplySettings(nlohmann::json::parse(bad), "physics.json")) << bad;
    }
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 5);
    EXPECT_TRUE(log_.Contains("Physics settings physics.json: \"groundLayer\" names no layer"));
    EXPECT_EQ(Physics::GetGravity(), Vector3(0.0f, -20.0f, 0.0f));
    Rigidbody* ball = Body(Sphere({0.0f, 1.0f, 0.0f}, 0.5f));
    Steps(100);
    EXPECT_NEAR(ball->GetPosition().y, -0.5f, 0.02f);  // rests on the lowered ground
}

TEST_F(DynamicsTest, KinematicBodiesAndTimeScaleZeroDoNotMove) {
    Rigidbody* fixed = Body(Sphere({0.0f, 3.0f, 0.0f}, 0.5f));
    fixed->SetIsKinematic(true);
    Rigidbody* falling = Body(Sphere({3.0f, 3.0f, 0.0f}, 0.5f));
    engine::Time::SetTimeScale(0.0f);
    Steps(10);
    EXPECT_EQ(falling->GetPosition().y, 3.0f);
    engine::Time::SetTimeScale(1.0f);
    Steps(10);
    EXPECT_EQ(fixed->GetPosition().y, 3.0f);
    EXPECT_LT(falling->GetPosition().y, 3.0f);
    // Pushes given while kinematic are not kept for later.
    fixed->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    Steps(1);
    fixed->SetIsKinematic(false);
    fixed->SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(fixed->GetVelocity(), Vector3(0.0f));
}

TEST_F(DynamicsTest, PairsFollowTheBodiesTheirCollidersBelongToAsTheyChange) {
    // Two overlapping balls, B's body coming and going, turning kinematic, and A's body leaving:
    // after each change the next steps push whoever may be pushed. A body's own two colliders never
    // push each other.
    Physics::SetGravity(Vector3(0.0f));
    Physics::SetGroundEnabled(false);
    auto* a = Sphere({0.0f, 2.0f, 0.0f}, 0.5f, "a");
    auto* b = Sphere({0.6f, 2.0f, 0.0f}, 0.5f, "b");
    Rigidbody* bodyA = Body(a);
    auto* second = a->GetObject().AddComponent<engine::SphereCollider>();
    second->SetRadius(0.5f);
    second->SetCenter({0.3f, 0.0f, 0.0f});  // overlaps a's first collider and b
    auto place = [&] {
        a->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        b->GetTransform().SetPosition({0.6f, 2.0f, 0.0f});
        bodyA->SetVelocity(Vector3(0.0f));
        if (auto* body = b->GetAttachedRigidbody()) body->SetVelocity(Vector3(0.0f));
        Steps(3);
    };
    struct Moved {
        bool a, b;
    };
    auto moved = [&] {
        return Moved{a->GetTransform().GetPosition().x<0.0f, b->GetTransform().GetPosition().x> 0.6f};
    };

    place();  // b static
    EXPECT_TRUE(moved().a);
    EXPECT_FALSE(moved().b);
    Rigidbody* bodyB = Body(b);
    place();  // both dynamic
    EXPECT_TRUE(moved().a);
    EXPECT_TRUE(moved().b);
    bodyB->SetIsKinematic(true);
    place();
    EXPECT_TRUE(moved().a);
    EXPECT_FALSE(moved().b);
    bodyA->SetEnabled(false);  // a's colliders are static now: static against kinematic is no pair
    a->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(a->GetTransform().GetPosition().x, 0.0f);
    EXPECT_EQ(b->GetTransform().GetPosition().x, 0.6f);
    bodyB->SetIsKinematic(false);
    place();  // b pushed off the static a
    EXPECT_FALSE(moved().a);
    EXPECT_TRUE(moved().b);
    bodyA->SetEnabled(true);
    World().DestroyImmediate(&b->GetObject());
    a->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    bodyA->SetVelocity(Vector3(0.0f));
    Steps(3);
    EXPECT_EQ(a->GetTransform().GetPosition(), Vector3(0.0f, 2.0f, 0.0f));  // alone with itself
    // A body's colliders leaving and joining between steps: the next step takes its solid from
    // those it holds then.
    second->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(bodyA->GetWorldCenterOfMass(), a->GetTransform().GetPosition());
    second->SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(bodyA->GetWorldCenterOfMass().x - a->GetTransform().GetPosition().x, 0.15f, 1e-6f);
}

TEST_F(DynamicsTest, SpringPullsABodyBackTowardItsRestDistance) {
    Physics::SetGravity(Vector3(0.0f));
    Rigidbody* anchor = Body(Sphere({0.0f, 2.0f, 0.0f}, 0.3f, "hero"));
    anchor->SetIsKinematic(true);
    Rigidbody* ball = Body(Sphere({0.0f, 2.0f, 1.0f}, 0.2f, "ball"));
    auto* joint = ball->GetObject().AddComponent<engine::SpringJoint>();
    joint->SetConnectedBody(anchor);  // rests at the present 1 m
    joint->SetSpring(8.0f);
    ball->SetVelocity({0.0f, 0.0f, 3.0f});
    float farthest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        farthest = std::max(farthest, ball->GetPosition().z);
    }
    EXPECT_GT(farthest, 1.5f);
    EXPECT_LT(farthest, 4.0f);  // held, not flown off
    EXPECT_LT(ball->GetPosition().z, farthest - 0.2f);
    // Gone connected body: the spring holds to the world point and never touches freed memory.
    World().DestroyImmediate(&anchor->GetObject());
    Steps(5);
    EXPECT_EQ(joint->GetConnectedBody(), nullptr);
}

}  // namespace
