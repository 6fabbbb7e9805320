/*
 * Loads behaviour trees by name from bundle files and runs one through an owner component. The
 * fixture registers the shared test tasks, while Wander is registered by a macro at namespace
 * scope. The test writes tree files, opens their bundle, then steps the runtime to see the tasks
 * act.
 */
#include <gtest/gtest.h>

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/BundleDownloader.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/bt/TestTasks.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

// Registered at start-up under its class name, as game tasks are.
class Wander : public engine::ActionTask {
  public:
    float unitRadius = 0.5f;

  protected:
    void OnExecute() override {
        // The radius is written in whole tenths, so 2 gives "wander 20" and the default 0.5 would
        // give "wander 5".
        bt_test::Journal().push_back("wander " + std::to_string(static_cast<int>(unitRadius * 10)));
        EndAction(true);
    }
};

STONETOWER_TASK(Wander, t) {
    t.Param("unitRadius", &Wander::unitRadius);
}

class TreeContentTest : public testing_support::EngineFixture {
  protected:
    TreeContentTest() { bt_test::RegisterTestTasks(); }
    testing_support::TestContent content_;
};

TEST_F(TreeContentTest, TheOwnerLoadsATreeByNameFromTheOpenedBundles) {
    content_.Write("configs/trees/Kuchi.json", R"({"root": {"type": "Sequencer", "children": [
        {"type": "Action", "task": "Scripted", "params": {"name": "K"}},
        {"type": "Action", "task": "Wander", "params": {"unitRadius": 2}}]}})");
    content_.Write("configs/trees/Broken.json", R"({"root": {"type": "Action", "task": "Shoot"}})");
    // The files must be written before this, since LoadTree looks in opened bundles.
    ASSERT_NE(engine::BundleDownloader::Current().OpenNow("configs"), nullptr);
    auto* owner = World().CreateObject("kuchi")->AddComponent<engine::BehaviourTreeOwner>();

    ASSERT_TRUE(owner->LoadTree("Kuchi"));
    bt_test::Journal().clear();
    Runtime().Step(0.1f);
    EXPECT_EQ(bt_test::Journal(), (std::vector<std::string>{"K", "wander 20"}));

    EXPECT_FALSE(owner->LoadTree("PlayerKuchi"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              R"("kuchi" found no behaviour tree "PlayerKuchi" in the opened bundles)"));
    // The file exists and is valid JSON, so the error names the node and its unknown task instead
    // of a missing tree.
    EXPECT_FALSE(owner->LoadTree("Broken"));
    EXPECT_TRUE(log_.Contains(
        engine::LogLevel::Error,
        R"(Tree "Broken" (configs/trees/Broken.json): node "root" (Shoot): field "task" is not a registered task)"));
    // The tree loaded first does not go on running after the failed loads.
    EXPECT_FALSE(owner->IsTreeRunning());
}

}  // namespace
