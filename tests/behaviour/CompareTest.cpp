// The compare conditions: each measured value against its parameter, with the five comparisons,
// the float tolerance, bound parameters and the labels.

#include <gtest/gtest.h>

#include <string>

#include "behaviour/base/NPCConditionTask.h"
#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

// Runs a condition on a unit and hands back its answer, so each test can state a case in one line.
class CompareTest : public BehaviourFixture {
  protected:
    // Switches the unit to a tree of this one condition and calls it directly. No frame is
    // stepped, so the answer reflects the unit's state at this moment. Every call builds a new
    // tree, which means parameters never carry over.
    bool Check(Ruvan::RNPC& unit, const std::string& task, const std::string& params) {
        engine::BehaviourTree& tree = RunTask(unit, task, params, true);
        return TaskOf<Ruvan::NPCConditionTask>(tree).Check(unit);
    }
};

TEST_F(CompareTest, HealthAgainstTheValue) {
    struct Case {
        float hp;
        const char* params;
        bool result;
    };
    // The checkType values seen here are 0 equal, 1 greater, 3 at least and 4 at most; with none
    // given the test is less than 10. Equality has a tolerance: 10.04 still equals 10 and 10.06
    // does not. The ordered comparisons have none, so 10.01 fails "at most 10" and 10.0 fails
    // "less than 10".
    for (const Case& c :
         {Case{10.04f, R"({"checkType": 0})", true}, Case{10.06f, R"({"checkType": 0})", false},
          Case{9.9f, "{}", true}, Case{10.0f, "{}", false}, Case{10.1f, R"({"checkType": 1})", true},
          Case{10.0f, R"({"checkType": 3})", true}, Case{10.0f, R"({"checkType": 4})", true},
          Case{10.01f, R"({"checkType": 4})", false},
          Case{20.0f, R"({"checkType": 0, "value": 20})", true}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.hp << " " << c.params);
        Ruvan::RNPC* unit = Kuchi({0, 0, 20});
        unit->SetMaxHP(100.0f);
        unit->SetHP(c.hp);
        EXPECT_EQ(Check(*unit, "CheckHP", c.params), c.result);
    }
}

TEST_F(CompareTest, HealthInPercentBelowTenByDefault) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetMaxHP(200.0f);
    // 19 of 200 is 9.5 percent, below the default of 10; the 21 set next is 10.5 percent and
    // fails.
    unit->SetHP(19.0f);
    EXPECT_TRUE(Check(*unit, "CheckHPPercent", "{}"));
    unit->SetHP(21.0f);
    EXPECT_FALSE(Check(*unit, "CheckHPPercent", "{}"));
    // A maximum of 0 gives no usable ratio; the check must still answer, and counts the unit as
    // below the limit.
    unit->SetMaxHP(0.0f);
    EXPECT_TRUE(Check(*unit, "CheckHPPercent", "{}"));
}

TEST_F(CompareTest, TheAngleToTheTargetCountsOnlyWhileAlerted) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});  // facing -z
    // Sideways 0.05 over 5 ahead gives about 0.6 degrees, under the default limit of 2. The height
    // of 3 must be ignored, as it alone would add about 31 degrees.
    unit->SetAlert({0.05f, 3, 15});         // about 0.6 degrees off, above
    EXPECT_TRUE(Check(*unit, "CheckTargetAngle", "{}"));
    unit->SetAlert({1, 0, 15});  // about 11 degrees
    EXPECT_FALSE(Check(*unit, "CheckTargetAngle", "{}"));
    EXPECT_TRUE(Check(*unit, "CheckTargetAngle", R"({"checkType": 1})"));
    // Dead ahead, so the angle itself would pass; the condition fails purely because the alert is
    // reset.
    unit->SetAlert({0, 0, 15});
    unit->ResetAlert();
    EXPECT_FALSE(Check(*unit, "CheckTargetAngle", "{}"));
}

TEST_F(CompareTest, TheDistanceToTheTargetUsesTheLastAlertPoint) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetAlert({0, 0, 14});
    // The reset ends the alert but keeps its point, so the distance is still 20 - 14 = 6.
    unit->ResetAlert();
    EXPECT_TRUE(Check(*unit, "CheckTargetDistance", "{}"));
    // Equality uses a tolerance here too: 6.04 is 0.04 away and passes, 6.06 is 0.06 away and
    // fails.
    EXPECT_TRUE(Check(*unit, "CheckTargetDistance", R"({"checkType": 0, "distance": 6.04})"));
    EXPECT_FALSE(Check(*unit, "CheckTargetDistance", R"({"checkType": 0, "distance": 6.06})"));
    EXPECT_FALSE(Check(*unit, "CheckTargetDistance", R"({"distance": 5})"));
}

TEST_F(CompareTest, CountsOfLivingEnemies) {
    Ruvan::RNPC* first = Kuchi({0, 0, 20});
    // The unit counts itself: alone it already has more than 0 friends, and with a second Kuchi
    // the count is 2.
    EXPECT_TRUE(Check(*first, "CheckFriendNumber", "{}"));
    Ruvan::RNPC* second = Kuchi({2, 0, 20});
    EXPECT_TRUE(Check(*first, "CheckFriendNumber", R"({"checkType": 0, "number": 2})"));
    // The dead unit drops out of the count, which falls from 2 back to 1.
    second->unitState.isDead = true;
    EXPECT_TRUE(Check(*first, "CheckFriendNumber", R"({"checkType": 0, "number": 1})"));
    // A player-side unit has no friends in the enemy list.
    Ruvan::RNPC* ours = Kuchi({0, 0, 10}, Clan::Player);
    EXPECT_FALSE(Check(*ours, "CheckFriendNumber", "{}"));

    // checkType 2 is less than. One living enemy Kuchi is below 3; the two made next bring the
    // living to three, and 3 < 3 fails.
    EXPECT_TRUE(Check(*first, "CheckUnitNumber", R"({"unit": 200, "checkType": 2, "number": 3})"));
    Kuchi({4, 0, 20});
    Kuchi({-4, 0, 20});
    EXPECT_FALSE(Check(*first, "CheckUnitNumber", R"({"unit": 200, "checkType": 2, "number": 3})"));
    // No unit of type 530 was made, so the count is 0 and 0 > 0 fails.
    EXPECT_FALSE(Check(*first, "CheckUnitNumber", R"({"unit": 530, "checkType": 1, "number": 0})"));
}

TEST_F(CompareTest, BoundParametersAreReadAtEveryCheck) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    unit->SetMaxHP(100.0f);
    unit->SetHP(30.0f);
    // Parsed by hand because the variable needs a blackboard beside the root, which RunTask's text
    // does not have.
    const engine::TreeRef asset = engine::BehaviourTreeLoader::ParseText("Bound", R"({
        "blackboard": {"limit": {"type": "float", "value": 20}},
        "root": {"type": "Condition", "task": "CheckHP", "params": {"value": {"variable": "limit"}}}})");
    ASSERT_NE(asset, nullptr);
    ASSERT_TRUE(Owner(*unit)->SwitchTree(asset));
    engine::BehaviourTree& tree = *Owner(*unit)->GetTree();
    auto& check = TaskOf<Ruvan::NPCConditionTask>(tree);
    // Health 30 is not below the limit of 20. Once the variable is 40 the same task object passes,
    // so the value is looked up at each check and not fixed when the tree is built.
    EXPECT_FALSE(check.Check(*unit));
    tree.GetBlackboard().Set("limit", 40.0f);
    EXPECT_TRUE(check.Check(*unit));
    // The label shows the variable's name in place of its current value.
    EXPECT_EQ(check.GetLabel(), "HP < $limit");
}

TEST_F(CompareTest, Labels) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    struct Case {
        const char* task;
        const char* params;
        const char* label;
    };
    // The cases with empty params also pin the defaults: health below 10, angle below 2 and
    // friends above 0.
    for (const Case& c :
         {Case{"CheckHP", "{}", "HP < 10"}, Case{"CheckHPPercent", R"({"checkType": 3})", "HP >= 10%"},
          Case{"CheckTargetAngle", "{}", "Angle to target < 2"},
          Case{"CheckTargetDistance", R"({"checkType": 4, "distance": 2.5})", "Dist. <= 2.5 to target"},
          Case{"CheckFriendNumber", "{}", "Friends > 0"},
          Case{"CheckUnitNumber", R"({"unit": 530, "checkType": 0, "number": 3})", "Unit:530 == 3"}}) {
        engine::BehaviourTree& tree = RunTask(*unit, c.task, c.params, true);
        EXPECT_EQ(tree.Tasks().front().task->GetLabel(), c.label);
    }
}

}  // namespace
}  // namespace behaviour_test
