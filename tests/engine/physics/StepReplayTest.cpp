#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::Collision;
using engine::PhysicMaterial;
using engine::Rigidbody;
using engine::Vector3;

// Every bit the step hands out, folded into one number (FNV-1a): positions, rotations, velocities,
// sleep, and each contact call with its points, impulse and relative velocity, in the order made.
class Digest {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ull;
        }
    }
    void Add(const Vector3& v) { Add(&v, sizeof v); }
    void Add(const engine::Quaternion& q) { Add(&q, sizeof q); }
    void Add(const std::string& s) { Add(s.data(), s.size()); }
    void Add(float f) { Add(&f, sizeof f); }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Folds every contact call its object receives into the digest, and counts them.
class Listener : public engine::Component {
  public:
    Listener(Digest& digest, int& calls) : digest_(digest), calls_(calls) {}
    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& other) override { NoteTrigger("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { NoteTrigger("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { NoteTrigger("trigger exit", other); }

  private:
    void Note(const char* what, const Collision& c) {
        ++calls_;
        digest_.Add(GetObject().GetName() + what +
                    (c.IsGround() ? "ground" : c.collider->GetObject().GetName()));
        digest_.Add(c.relativeVelocity);
        digest_.Add(c.impulse);
        for (const engine::ContactPoint& p : c.contacts) {
            digest_.Add(p.point);
            digest_.Add(p.normal);
            digest_.Add(p.separation);
        }
    }
    void NoteTrigger(const char* what, Collider& other) {
        ++calls_;
        digest_.Add(GetObject().GetName() + what + other.GetObject().GetName());
    }
    Digest& digest_;
    int& calls_;
};

class StepReplayTest : public testing_support::PhysicsFixture, public testing::WithParamInterface<bool> {
  protected:
    void Listen(Collider* c) { c->GetObject().AddComponent<Listener>(digest, calls); }

    Digest digest;
    int calls = 0;
};

// A crowd of walkers held upright at their height, steered and turned before every step as the
// units' trees do, pressing on each other, with tumbling balls and boxes that bounce, rub and fall
// asleep, a sleeper the crowd wakes, a kinematic pusher, a spring, a trigger and colliders leaving
// and coming back; and the crowd alone (whose rows all take the solver's packed path). The numbers
// below are what the step gave for these scenes when they were written: the step's layout and
// shortcuts may change, its results (every bit, every call, in order) may not.
TEST_P(StepReplayTest, ACrowdStepsExactlyAsRecorded) {
    const bool neighbours = GetParam();
    const PhysicMaterial slick("No_Friction", 0.0f, 0.0f);
    PhysicMaterial rubber("Rubber", 0.7f, 0.9f, 0.6f);
    rubber.SetBounceCombine(PhysicMaterial::Combine::Maximum);

    std::vector<Rigidbody*> walkers;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 48; ++i) {
        const float x = 0.85f * static_cast<float>(i % 8) - 3.0f;
        const float z = 0.8f * static_cast<float>(i / 8) - 2.0f + 0.05f * static_cast<float>(i % 3);
        engine::CapsuleCollider* c = Capsule({x, 0.0f, z}, 0.45f, 1.4f, "walker" + std::to_string(i));
        c->SetCenter({0.0f, 0.7f, 0.0f});
        c->SetMaterial(slick);
        Rigidbody* b = Body(c);
        b->SetMass(30.0f);
        b->SetUseGravity(false);
        b->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
        if (i % 5 == 0) Listen(c);
        walkers.push_back(b);
        bodies.push_back(b);
    }
    Rigidbody* pusherBody = nullptr;
    Rigidbody* sleeper = nullptr;
    if (neighbours) {
        // Balls and a box dropped onto the ground, a static block and the crowd's edge.
        Collider* block = Box({6.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, "block", {0.0f, 30.0f, 0.0f});
        Listen(block);
        for (int i = 0; i < 6; ++i) {
            engine::SphereCollider* s =
                Sphere({5.0f + 0.4f * static_cast<float>(i), 2.0f + 0.7f * static_cast<float>(i),
                        -0.6f + 0.25f * static_cast<float>(i)},
                       0.3f, "ball" + std::to_string(i));
            s->SetMaterial(rubber);
            Rigidbody* b = Body(s);
            b->SetVelocity({-0.5f * static_cast<float>(i % 3), 0.0f, 0.3f});
            b->SetAngularVelocity({0.0f, 0.0f, 0.4f * static_cast<float>(i)});
            Listen(s);
            bodies.push_back(b);
        }
        engine::BoxCollider* crate = Box({-6.0f, 1.5f, 0.0f}, Vector3(0.8f), "crate", {10.0f, 20.0f, 35.0f});
        Rigidbody* crateBody = Body(crate);
        crateBody->AddTorque({0.0f, 3.0f, 1.0f}, engine::ForceMode::Impulse);
        Listen(crate);
        bodies.push_back(crateBody);
        // A body whose collider sits on a child, resting where the crowd will reach it.
        engine::SceneObject* sleeperRoot = Object("sleeper", {0.0f, 0.0f, 4.0f});
        engine::SceneObject* sleeperPart = World().CreateObject("sleeperPart");
        sleeperPart->GetTransform().SetParent(&sleeperRoot->GetTransform(), false);
        sleeperPart->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto* sleeperShape = sleeperPart->AddComponent<engine::SphereCollider>();
        sleeperShape->SetRadius(0.5f);
        sleeper = sleeperRoot->AddComponent<Rigidbody>();
        sleeper->SetMass(10.0f);
        Listen(sleeperShape);
        bodies.push_back(sleeper);
        // A kinematic pusher crossing the crowd, and a ball on a spring beside it.
        engine::BoxCollider* pusher = Box({-5.0f, 0.7f, -0.5f}, {0.6f, 1.4f, 0.6f}, "pusher");
        pusherBody = Body(pusher);
        pusherBody->SetIsKinematic(true);
        Listen(pusher);
        engine::SphereCollider* bob = Sphere({-8.0f, 3.0f, 3.0f}, 0.25f, "bob");
        Rigidbody* bobBody = Body(bob);
        auto* spring = bob->GetObject().AddComponent<engine::SpringJoint>();
        spring->SetAutoConfigureConnectedAnchor(false);
        spring->SetConnectedAnchor({-8.0f, 4.0f, 3.0f});
        spring->SetSpring(40.0f);
        spring->SetDamper(0.5f);
        bodies.push_back(bobBody);
        // A trigger over part of the crowd's way.
        engine::BoxCollider* zone = Box({0.0f, 1.0f, 2.5f}, {3.0f, 2.0f, 1.0f}, "zone");
        zone->SetIsTrigger(true);
        Listen(zone);
    }

    engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
    for (int step = 0; step < 150; ++step) {
        // Steered toward a point that wanders, each at its own pace, and turned to face the way.
        const float t = 0.02f * static_cast<float>(step);
        const Vector3 goal(2.0f * std::sin(t), 0.0f, 3.0f * std::cos(0.5f * t));
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            engine::Transform& tr = walkers[i]->GetTransform();
            Vector3 to = goal - tr.GetPosition();
            to.y = 0.0f;
            const Vector3 dir = engine::SafeNormalize(to);
            walkers[i]->SetVelocity(dir * (1.0f + 0.1f * static_cast<float>(i % 4)));
            if (dir != Vector3(0.0f)) tr.SetForward(dir);
        }
        if (pusherBody != nullptr)
            pusherBody->GetTransform().SetPosition({-5.0f + 0.06f * static_cast<float>(step), 0.7f, -0.5f});
        if (step == 40) walkers[9]->GetObject().GetComponent<Collider>()->SetEnabled(false);
        if (step == 70) walkers[9]->GetObject().GetComponent<Collider>()->SetEnabled(true);
        if (step == 90) walkers[17]->GetObject().SetActive(false);
        if (step == 110) walkers[17]->GetObject().SetActive(true);
        Runtime().Step(0.02f);
        for (const Rigidbody* b : bodies) {
            digest.Add(b->GetTransform().GetPosition());
            digest.Add(b->GetTransform().GetRotation());
            digest.Add(b->GetVelocity());
            digest.Add(b->GetAngularVelocity());
            digest.Add(b->IsSleeping() ? 1.0f : 0.0f);
        }
        digest.Add(static_cast<float>(world.Tracker().PairCount()));
    }
    // The scene did what it was built for: contacts were made, a ball went to sleep, the sleeper
    // was woken and pushed.
    EXPECT_GT(calls, 1000);
    if (sleeper != nullptr) {
        EXPECT_NE(sleeper->GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 4.0f));
    }
    EXPECT_EQ(digest.Value(), neighbours ? 1861118050272110824u : 8306645563053307434u) << "calls " << calls;
}

INSTANTIATE_TEST_SUITE_P(Scenes, StepReplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithNeighbours" : "CrowdAlone";
                         });

}  // namespace
