/*
 * Checks that a name registered for a component type calls the right method on an object's
 * components. Small component types log their calls into one shared list; the tests register
 * methods under names, build objects from those components, invoke the names and compare the list
 * with the expected order. Registration comes before Invoke, and the list is emptied before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipOperations.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> calls;

class Unit : public engine::Component {
  public:
    virtual void Attack() { calls.push_back("Unit.Attack"); }
    // Not virtual, and Boss hides it instead of overriding it, so the log shows which registration
    // was chosen: a call through Unit's pointer would log "Unit.Jump" even on a Boss.
    void Jump() { calls.push_back("Unit.Jump"); }
    void Aim(float degrees) { calls.push_back("Unit.Aim " + std::to_string(static_cast<int>(degrees))); }
};

class Boss : public Unit {
  public:
    void Attack() override { calls.push_back("Boss.Attack"); }
    void Jump() { calls.push_back("Boss.Jump"); }
};

class Shield : public engine::Component {
  public:
    void Raise(int times) { calls.push_back("Shield.Raise " + std::to_string(times)); }
};

// Registered at start-up, as game classes do it.
STONETOWER_CLIP_OPERATIONS(Shield) {
    engine::ClipOperations::Register<Shield>("OpsBlock", &Shield::Raise);
}

class ClipOperationsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(ClipOperationsTest, CallsTheMostDerivedRegistrationOnEveryComponentThatHasTheName) {
    // The derived class registers first: order must not matter.
    engine::ClipOperations::Register<Boss>("OpsJump", &Boss::Jump);
    engine::ClipOperations::Register<Unit>("OpsJump", &Unit::Jump);
    engine::ClipOperations::Register<Unit>("OpsAttack", &Unit::Attack);
    // Jump takes no argument, so the 3 passed with "OpsRaise" is dropped for Unit, while Shield's
    // Raise receives it.
    engine::ClipOperations::Register<Unit>("OpsRaise", &Unit::Jump);
    engine::ClipOperations::Register<Shield>("OpsRaise", &Shield::Raise);

    engine::SceneObject* boss = World().CreateObject("boss");
    boss->AddComponent<Boss>();
    engine::SceneObject* grunt = World().CreateObject("grunt");
    grunt->AddComponent<Unit>();
    grunt->AddComponent<Shield>();

    EXPECT_TRUE(engine::ClipOperations::Invoke(*boss, "OpsJump", {}));
    EXPECT_TRUE(engine::ClipOperations::Invoke(*grunt, "OpsJump", {}));
    // A base registration reaches the derived class's override.
    EXPECT_TRUE(engine::ClipOperations::Invoke(*boss, "OpsAttack", {}));
    // Two components with the name: both are called, in component order.
    EXPECT_TRUE(engine::ClipOperations::Invoke(*grunt, "OpsRaise", 3));
    // Nothing is registered under this name, so Invoke returns false and the list gains no entry.
    EXPECT_FALSE(engine::ClipOperations::Invoke(*boss, "OpsMissing", {}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Boss.Jump", "Unit.Jump", "Boss.Attack", "Unit.Jump",
                                               "Shield.Raise 3"}));
    EXPECT_TRUE(engine::ClipOperations::IsRegistered("OpsRaise"));
    // This name comes from the start-up block above and not from a test body, so the check shows
    // that the block has run.
    EXPECT_TRUE(engine::ClipOperations::IsRegistered("OpsBlock"));
    EXPECT_FALSE(engine::ClipOperations::IsRegistered("OpsMissing"));
}

TEST_F(ClipOperationsTest, ArgumentsConvertToTheOperationsParameter) {
    engine::ClipOperations::Register<Unit>("OpsAim", &Unit::Aim);
    engine::ClipOperations::Register<Shield>("OpsShieldRaise", &Shield::Raise);
    engine::SceneObject* grunt = World().CreateObject("grunt");
    grunt->AddComponent<Unit>();
    grunt->AddComponent<Shield>();

    engine::ClipOperations::Invoke(*grunt, "OpsAim", 45);
    engine::ClipOperations::Invoke(*grunt, "OpsAim", std::string("left"));
    engine::ClipOperations::Invoke(*grunt, "OpsShieldRaise", 2.9f);
    engine::ClipOperations::Invoke(*grunt, "OpsShieldRaise", 1e30f);  // clamped, never undefined
    // "left" is not a number and becomes 0, 2.9 loses its fraction, and 1e30 ends at 2147483520,
    // the largest float below 2^31, since 2147483647 has no exact float.
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit.Aim 45", "Unit.Aim 0", "Shield.Raise 2",
                                               "Shield.Raise 2147483520"}));
}

}  // namespace
