// A unit refuses a tree with a task that needs what the unit lacks: a weapon, a weapon whose reach
// is known, or a special attack of the given id.

#include <gtest/gtest.h>

#include <string>

#include "tests/behaviour/BehaviourFixture.h"

namespace behaviour_test {
namespace {

class TreeCheckTest : public BehaviourFixture {};

TEST_F(TreeCheckTest, TasksThatNeedWhatTheUnitLacksAreRefusedNamingTreeTaskAndUnit) {
    struct Case {
        int unitType;
        const char* node;
        const char* params;
        const char* reason;
    };
    constexpr int kStatue = 10111;  // holds no weapon
    // The first four cases fail on the missing weapon, whatever the parameters. The last two fail
    // on the attack id: ids count from 0, so a unit with one special attack accepts only id 0, and
    // 1 is already outside.
    for (const Case& c : {Case{kStatue, "ActionTowerAttackForward", "{}", "the unit holds no weapon"},
                          Case{kStatue, "ActionWalkToAlertPos", "{}", "the unit holds no weapon"},
                          Case{kStatue, "CheckIsTargetInRange", "{}", "the unit holds no weapon"},
                          Case{kStatue, "CheckWeaponID", "{}", "the unit holds no weapon"},
                          Case{kKuchi, "ActionSpecialAttack", R"({"attackId": 1})",
                               "special attack 1 is outside the unit's 1 special attacks"},
                          Case{kKuchi, "CheckSpecialAttackTS", R"({"attackId": 2})",
                               "special attack 2 is outside the unit's 1 special attacks"}}) {
        SCOPED_TRACE(c.node);
        // The log is emptied for each case, so an error from an earlier one cannot satisfy the
        // check below.
        log_.Clear();
        Ruvan::RNPC* unit = Make(Clan::Player, c.unitType, {0, 0, 10});
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. "CheckWeaponID" becomes a Condition node and "ActionSpecialAttack" an
        // Action node.
        const bool condition = std::string(c.node).rfind("Check", 0) == 0;
        // Puts the node under a Sequencer as its only child. The parameters are pasted in as they
        // are, so each case must give a complete JSON object, "{}" when it has none.
        const std::string text = std::string(R"({"root": {"type": "Sequencer", "children": [{"type": ")") +
                                 (condition ? "Condition" : "Action") + R"(", "task": ")" + c.node +
                                 R"(", "params": )" + c.params + "}]}}";
        const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText("Bad", text);
        // Parsing succeeds because the text is well formed and no unit is involved yet. The
        // refusal comes only when the tree is given to a unit.
        ASSERT_NE(tree, nullptr);
        EXPECT_FALSE(Owner(*unit)->SwitchTree(tree));
        // A refused tree leaves the owner with no tree running.
        EXPECT_FALSE(Owner(*unit)->IsTreeRunning());
        // The message names the node by its path, and "root/0" is the first child of the root.
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                                  std::string("Tree \"Bad\" refused for \"") + unit->GetObject().GetName() +
                                      "\": node \"root/0\" (" + c.node + "): " + c.reason));
        unit->GetObject().SetActive(false);
    }
}

TEST_F(TreeCheckTest, AUnitWithTheSpecialAttackRunsTheTree) {
    Ruvan::RNPC* unit = Kuchi({0, 0, 20});
    // Two entries in both lists make id 1 valid, the same id that is refused above for a unit with
    // one special attack.
    unit->_specialAttackCD = {5.0f, 5.0f};
    unit->_specialAttackTimer = {0.0f, 0.0f};
    EXPECT_TRUE(Owner(*unit)->SwitchTree(engine::BehaviourTreeLoader::ParseText(
        "Good",
        R"({"root": {"type": "Action", "task": "ActionSpecialAttack", "params": {"attackId": 1}}})")));
    EXPECT_TRUE(Owner(*unit)->IsTreeRunning());
}

// Each unit of the content switches to its own tree when it is made.
TEST_F(TreeCheckTest, TheContentsUnitsRunTheirTrees) {
    struct Case {
        Clan clan;
        int type;
        const char* tree;
    };
    // The clan belongs to the case as well as the type, since the unit is made from both and the
    // tree is then looked up by name on its owner.
    for (const Case& c :
         {Case{Clan::Enemy, kKuchi, "Kuchi"}, Case{Clan::Player, kStraw, "PlayerStrawDummy"},
          Case{Clan::Player, 10003, "PlayerWoodDummy"}, Case{Clan::Player, 10004, "PlayerStoneDummy"}}) {
        Ruvan::RNPC* unit = Make(c.clan, c.type, {0, 0, 20});
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(Owner(*unit)->IsTreeRunning()) << c.tree;
        EXPECT_EQ(Owner(*unit)->GetTree()->GetAsset().GetName(), c.tree);
    }
    Ruvan::StoneTower* tower = Manager::CreateStoneTower();
    EXPECT_EQ(Owner(*tower)->GetTree()->GetAsset().GetName(), "PlayerStoneTower");
    // The log is not cleared in this test, so this covers every unit made above and the tower too.
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "behaviour tree"));
}

}  // namespace
}  // namespace behaviour_test
