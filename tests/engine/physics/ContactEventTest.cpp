#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider;
using engine::Collision;
using engine::Rigidbody;
using engine::Vector3;

using Journal = std::vector<std::string>;

// Notes every contact call its object receives, as "object.Call(other)".
class ContactRecorder : public engine::Component {
  public:
    explicit ContactRecorder(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", Name(&other));
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override { stays += 1, (void)other; }
    void OnTriggerExit(Collider& other) override {
        Note("TriggerExit", Name(&other));
        if (onTriggerExit) onTriggerExit(other);
    }
    void OnCollisionEnter(const Collision& c) override {
        lastNormal = c.contacts.empty() ? Vector3(0.0f) : c.contacts.front().normal;
        Note("CollisionEnter", c.IsGround() ? "ground" : Name(c.collider));
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(const Collision& c) override {
        Note("CollisionExit", c.IsGround() ? "ground" : Name(c.collider));
    }

    int stays = 0;
    Vector3 lastNormal{0.0f};
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;
    std::function<void(Collider&)> onTriggerExit;

  private:
    static std::string Name(const Collider* c) { return c->GetObject().GetName(); }
    void Note(const char* what, const std::string& other) {
        journal_.push_back(GetObject().GetName() + "." + what + "(" + other + ")");
    }
    Journal& journal_;
};

class ContactEventTest : public testing_support::PhysicsFixture {
  protected:
    template <typename C>
    C* Recorded(C* collider) {
        collider->GetObject().template AddComponent<ContactRecorder>(journal);
        return collider;
    }
    // A portal-like trigger at the origin and a hero body beside it, held off the ground.
    void PortalAndHero() {
        portal = Recorded(Box({0.0f, 1.0f, 0.0f}, Vector3(2.0f), "portal"));
        portal->SetIsTrigger(true);
        hero = Recorded(Sphere({5.0f, 1.0f, 0.0f}, 0.5f, "hero"));
        heroBody = Body(hero);
        heroBody->SetUseGravity(false);
    }
    void Teleport(const Vector3& to) { hero->GetTransform().SetPosition(to); }

    Journal journal;
    engine::BoxCollider* portal = nullptr;
    engine::SphereCollider* hero = nullptr;
    Rigidbody* heroBody = nullptr;
};

TEST_F(ContactEventTest, TriggerEnterStayAndExitAsABodyPassesThrough) {
    PortalAndHero();
    heroBody->SetVelocity({-5.0f, 0.0f, 0.0f});
    Steps(100);  // 10 m: in and out again
    EXPECT_EQ(journal, (Journal{"portal.TriggerEnter(hero)", "hero.TriggerEnter(portal)",
                                "portal.TriggerExit(hero)", "hero.TriggerExit(portal)"}));
    EXPECT_GT(portal->GetComponent<ContactRecorder>()->stays, 5);
}

TEST_F(ContactEventTest, TriggerExitsWhenTheColliderIsDisabledMovedAwayOrDestroyed) {
    PortalAndHero();
    Teleport({0.0f, 1.0f, 0.0f});
    Steps(1);
    ASSERT_EQ(journal.size(), 2u);
    journal.clear();

    hero->SetEnabled(false);  // exits at once, on both sides
    EXPECT_EQ(journal, (Journal{"portal.TriggerExit(hero)", "hero.TriggerExit(portal)"}));
    journal.clear();
    Steps(1);
    EXPECT_TRUE(journal.empty());
    hero->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(journal.size(), 2u);  // enters again
    journal.clear();

    Teleport({10.0f, 1.0f, 0.0f});  // moved by code in the middle of a frame
    Steps(1);
    EXPECT_EQ(journal, (Journal{"portal.TriggerExit(hero)", "hero.TriggerExit(portal)"}));
    journal.clear();

    Teleport({0.0f, 1.0f, 0.0f});
    Steps(1);
    journal.clear();
    engine::Destroy(&hero->GetObject());  // deferred to the frame's end; the portal hears of it
    Steps(1);
    EXPECT_EQ(journal, (Journal{"portal.TriggerExit(hero)"}));
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactEventTest, EveryColliderOfABodyEntersOnItsOwn) {
    PortalAndHero();
    // A second collider (the shield) on a child of the hero counts as the hero's too.
    engine::SceneObject* shield = World().CreateObject("shield", &hero->GetTransform());
    shield->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
    Teleport({0.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "portal.TriggerEnter(hero)"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "portal.TriggerEnter(shield)"), 1);
    // The hero's object hears of its child's overlap, through its rigid body.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hero.TriggerEnter(portal)"), 2);
}

TEST_F(ContactEventTest, TriggersNeedARigidBodyOnOneSide) {
    auto* a = Recorded(Sphere({0.0f, 1.0f, 0.0f}, 1.0f, "a"));
    a->SetIsTrigger(true);
    Recorded(Box({0.5f, 1.0f, 0.0f}, Vector3(1.0f), "wall"));
    Steps(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactEventTest, CollisionsReachBothSidesWithNormalsTowardTheReceiver) {
    auto* ball = Recorded(Sphere({0.0f, 3.0f, 0.0f}, 0.5f, "ball"));
    Rigidbody* ballBody = Body(ball);
    auto* floor = Recorded(Box({0.0f, 0.5f, 0.0f}, Vector3(4.0f, 1.0f, 4.0f), "floor"));
    Steps(60);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "ball.CollisionEnter(floor)");
    EXPECT_EQ(journal[1], "floor.CollisionEnter(ball)");
    EXPECT_NEAR(ball->GetComponent<ContactRecorder>()->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floor->GetComponent<ContactRecorder>()->lastNormal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ballBody->GetPosition().y, 1.5f, 0.02f);
    journal.clear();
    // Lifted off: the contact ends.
    ballBody->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"ball.CollisionExit(floor)", "floor.CollisionExit(ball)"}));
    journal.clear();
    // The ground plane has no collider: the contact says so.
    ballBody->GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
    Steps(60);
    EXPECT_EQ(journal, (Journal{"ball.CollisionEnter(ground)"}));
}

TEST_F(ContactEventTest, AHandlerMayDestroyTheOtherSide) {
    auto* ball = Recorded(Sphere({0.0f, 2.0f, 0.0f}, 0.5f, "ball"));
    Body(ball);
    auto* crate = Recorded(Box({0.0f, 0.5f, 0.0f}, Vector3(1.0f), "crate"));
    Body(crate)->SetIsKinematic(true);
    ball->GetComponent<ContactRecorder>()->onCollisionEnter = [this](const Collision& c) {
        World().DestroyImmediate(c.GetGameObject());
    };
    Steps(60);
    // The crate is gone before its own call; its going ends the contact, and the ball lands.
    EXPECT_EQ(journal, (Journal{"ball.CollisionEnter(crate)", "ball.CollisionExit(crate)",
                                "ball.CollisionEnter(ground)"}));
    EXPECT_EQ(World().Find("crate"), nullptr);
}

TEST_F(ContactEventTest, PairsAreFollowedWithoutListenersSoALaterListenerHearsTheContactGoOn) {
    // Neither side listens while they meet.
    auto* gate = Box({0.0f, 1.0f, 0.0f}, Vector3(2.0f), "gate");
    gate->SetIsTrigger(true);
    auto* walker = Sphere({0.0f, 1.0f, 0.0f}, 0.5f, "walker");
    Body(walker)->SetUseGravity(false);
    Steps(2);
    Recorded(walker);
    Steps(2);
    EXPECT_TRUE(journal.empty());  // no enter: the overlap began before
    EXPECT_EQ(walker->GetComponent<ContactRecorder>()->stays, 2);
    walker->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"walker.TriggerExit(gate)"}));
}

TEST_F(ContactEventTest, AListenerAddedByACallHearsTheLaterContactsOfTheSameStep) {
    // One step's contacts in order: the walker and the first gate (nobody listens), the hero and
    // the first gate (the hero's call gives the walker a listener), the walker and the second gate.
    auto* first = Box({0.0f, 1.0f, 0.0f}, Vector3(4.0f), "first");
    first->SetIsTrigger(true);
    auto* second = Box({-3.0f, 1.0f, 0.0f}, Vector3(2.0f), "second");
    second->SetIsTrigger(true);
    auto* walker = Sphere({-2.0f, 1.0f, 0.0f}, 0.5f, "walker");
    auto* hero = Recorded(Sphere({1.5f, 1.0f, 0.0f}, 0.5f, "hero"));
    for (Collider* c : {static_cast<Collider*>(walker), static_cast<Collider*>(hero)})
        Body(c)->SetUseGravity(false);
    hero->GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider&) { Recorded(walker); };
    Steps(1);
    EXPECT_EQ(journal, (Journal{"hero.TriggerEnter(first)", "walker.TriggerEnter(second)"}));
}

// Keeps the last collision its object heard.
class CollisionKeeper : public engine::Component {
  public:
    void OnCollisionEnter(const Collision& c) override { last = c, ++calls; }
    void OnCollisionStay(const Collision& c) override { last = c, ++calls; }
    Collision last;
    int calls = 0;
};

TEST_F(ContactEventTest, ASolidContactTellsBothSidesItsSolvedPointsAlsoToAListenerAddedByACall) {
    // A ball thrown down onto a block: the block hears each contact from the start; the ball's
    // listener is added by the hero's trigger call, which goes out before the step's solid
    // contacts. Both sides of one contact hear the same points and the same impulse, mirrored.
    auto* gate = Box({10.0f, 1.0f, 0.0f}, Vector3(2.0f), "gate");
    gate->SetIsTrigger(true);
    auto* hero = Recorded(Sphere({10.0f, 1.0f, 0.0f}, 0.5f, "hero"));
    Body(hero)->SetUseGravity(false);
    auto* block = Box({0.0f, 0.5f, 0.0f}, Vector3(4.0f, 1.0f, 4.0f), "block");
    auto* blockSide = block->GetObject().AddComponent<CollisionKeeper>();
    auto* ball = Sphere({0.0f, 1.51f, 0.0f}, 0.5f, "ball");
    Body(ball)->SetVelocity({0.5f, -4.0f, 0.0f});
    CollisionKeeper* ballSide = nullptr;
    hero->GetComponent<ContactRecorder>()->onTriggerEnter = [&](Collider&) {
        ballSide = ball->GetObject().AddComponent<CollisionKeeper>();
    };
    Steps(1);
    ASSERT_NE(ballSide, nullptr);
    ASSERT_EQ(ballSide->calls, 1);
    ASSERT_EQ(blockSide->calls, 1);
    const Collision& onBall = ballSide->last;
    const Collision& onBlock = blockSide->last;
    EXPECT_EQ(onBall.collider, block);
    EXPECT_GT(onBall.impulse.y, 0.0f);
    EXPECT_EQ(onBall.impulse, -onBlock.impulse);
    EXPECT_EQ(onBall.relativeVelocity, -onBlock.relativeVelocity);
    ASSERT_FALSE(onBall.contacts.empty());
    ASSERT_EQ(onBall.contacts.size(), onBlock.contacts.size());
    for (std::size_t i = 0; i < onBall.contacts.size(); ++i) {
        EXPECT_EQ(onBall.contacts[i].point, onBlock.contacts[i].point);
        EXPECT_EQ(onBall.contacts[i].normal, -onBlock.contacts[i].normal);
        EXPECT_EQ(onBall.contacts[i].separation, onBlock.contacts[i].separation);
    }
    // The next step's call carries that step's contact, not the first one's.
    const Vector3 first = onBall.impulse;
    Steps(1);
    EXPECT_EQ(ballSide->calls, 2);
    EXPECT_NE(ballSide->last.impulse, first);
    EXPECT_EQ(ballSide->last.impulse, -blockSide->last.impulse);
}

TEST_F(ContactEventTest, AnExitWhoseColliderAnEarlierCallDestroyedIsNotSent) {
    auto* gate = Recorded(Box({0.0f, 1.0f, 0.0f}, Vector3(4.0f), "gate"));
    gate->SetIsTrigger(true);
    auto* first = Recorded(Sphere({-1.0f, 1.0f, 0.0f}, 0.5f, "first"));
    auto* second = Recorded(Sphere({1.0f, 1.0f, 0.0f}, 0.5f, "second"));
    for (Collider* c : {static_cast<Collider*>(first), static_cast<Collider*>(second)})
        Body(c)->SetUseGravity(false);
    Steps(1);
    journal.clear();
    // Both leave in one step; the first one's exit destroys the second before its own exit goes out.
    first->GetComponent<ContactRecorder>()->onTriggerExit = [this](Collider&) {
        World().DestroyImmediate(World().Find("second"));
    };
    first->GetTransform().SetPosition({-10.0f, 1.0f, 0.0f});
    second->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"gate.TriggerExit(first)", "first.TriggerExit(gate)"}));
    Steps(2);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ContactEventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    PortalAndHero();
    struct Thrower : engine::Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    portal->GetObject().AddComponent<Thrower>();
    Teleport({0.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(log_.Contains("Thrower.OnTriggerEnter threw: boom"));
}

}  // namespace
