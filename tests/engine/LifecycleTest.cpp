/*
 * Pins down when a component's calls run and in what order, through frames, activation,
 * reparenting and destruction. Recorder components write "name.Call" into the fixture's journal,
 * which the tests compare after an action, often clearing it first. Awake and OnEnable run at once
 * on an active object, Start waits for the next Step, and Destroy takes effect at the end of a
 * frame. The frame times matter: two frames of 0.01 s make one physics step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            // The callback is taken out and cleared before it runs, so it runs once and may set a
            // new one.
            auto call = std::move(onUpdate);
            onUpdate = nullptr;
            call();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;

  private:
    void Note(const char* what) { journal_.push_back(name_ + "." + what); }
    Journal& journal_;
    std::string name_;
};

class LifecycleTest : public testing_support::EngineFixture {
  protected:
    // Outside a ConstructionScope, and with an active parent or none, Awake and OnEnable are
    // already in the journal when this returns.
    Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return World().CreateObject(name, parent)->AddComponent<Recorder>(journal, name);
    }
    Journal journal;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFrameCalls) {
    Make("a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Runtime().Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndDestroyOrder) {
    Recorder* a = Make("a");
    // Uses up Start, so that the later checks see only what the switch causes.
    Runtime().Step(0.01f);
    journal.clear();
    a->GetObject().SetActive(false);
    EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
    journal.clear();
    a->GetObject().SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnEnable"}));  // no second Awake or Start
    journal.clear();
    engine::Destroy(&a->GetObject());
    EXPECT_EQ(journal, Journal{});  // deferred to the end of the frame
    // With the frame before, this one completes a physics step, yet a gets no FixedUpdate.
    Runtime().Step(0.01f);
    // A component waiting for destruction gets no more frame calls.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    Recorder* a = Make("a");
    Runtime().Step(0.01f);
    a->onUpdate = [this] { Make("b"); };
    journal.clear();
    Runtime().Step(0.01f);
    // The second 0.01-s frame completes a physics step.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    journal.clear();
    // Start of the new b comes before the Update calls of the frame. 0.03 s in total make no
    // second physics step, so FixedUpdate is absent.
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGetsNoFurtherCalls) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Runtime().Step(0.01f);
    engine::SceneObject* bObject = &b->GetObject();
    a->onUpdate = [bObject] { engine::Destroy(bObject); };
    journal.clear();
    Runtime().Step(0.01f);
    // b had its FixedUpdate before a's Update destroyed it, and loses Update and LateUpdate; the
    // destruction calls follow at the frame's end.
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable",
                                "b.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeOfChildren) {
    engine::SceneObject* parent = World().CreateObject("p");
    // Switched off before the child exists, so the child's Awake has to wait.
    parent->SetActive(false);
    Make("c", &parent->GetTransform());
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    journal.clear();
    engine::Destroy(parent);
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverActiveComponentGetsNoDestroyCall) {
    engine::SceneObject* parent = World().CreateObject("p");
    parent->SetActive(false);
    Make("c", &parent->GetTransform());
    // The child never had Awake, so there is nothing for OnDisable or OnDestroy to undo.
    engine::Destroy(parent);
    Runtime().Step(0.01f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    engine::SceneObject* o = World().CreateObject("o");
    // The object is inactive while the component is added and disabled; on an active one OnEnable
    // would have run before SetEnabled(false).
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(journal, "r");
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionScopeHoldsAwakeUntilTheHierarchyIsWhole) {
    {
        // While the scope lives, new components are held back; its end runs their calls, parent
        // before child.
        engine::World::ConstructionScope scope(World());
        Recorder* root = Make("root");
        Make("child", &root->GetTransform());
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    Recorder* a = Make("a");
    engine::SceneObject* hidden = World().CreateObject("hidden");
    hidden->SetActive(false);
    journal.clear();
    a->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
    EXPECT_FALSE(a->GetObject().ActiveInHierarchy());
    // The object's own flag stays set; only the parent's keeps it from being active.
    EXPECT_TRUE(a->GetObject().ActiveSelf());
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    class Thrower : public engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    World().CreateObject("t")->AddComponent<Thrower>();
    Make("after");
    Runtime().Step(0.01f);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Thrower.Update threw: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    Recorder* a = Make("a");
    // Taken before the frame in which a is freed; the object outlives its component.
    engine::SceneObject& object = a->GetObject();
    engine::Destroy(a);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);  // pending components are not found
    Runtime().Step(0.01f);
    EXPECT_TRUE(object.Components().empty());
}

// An object freed by a call of the same activation change is passed over, the others keep their
// order (under AddressSanitizer a call on the freed one would fail).
TEST_F(LifecycleTest, ObjectFreedDuringAnActivationChangeIsPassedOver) {
    class OnDisableHook : public engine::Component {
      public:
        void OnDisable() override {
            // Emptied before the call, so the hook works once and the second change finds none.
            if (hook) std::exchange(hook, nullptr)();
        }
        std::function<void()> hook;
    };
    engine::SceneObject* parent = World().CreateObject("p");
    Recorder* a = Make("a", &parent->GetTransform());
    Recorder* b = Make("b", &parent->GetTransform());
    Make("c", &parent->GetTransform());
    // Added after a's Recorder, so a.OnDisable is noted first; then the hook frees b at once,
    // while c still waits for its turn.
    auto* hook = a->GetObject().AddComponent<OnDisableHook>();
    engine::SceneObject* doomed = &b->GetObject();
    hook->hook = [this, doomed] { World().DestroyImmediate(doomed); };
    Runtime().Step(0.01f);
    journal.clear();
    parent->SetActive(false);
    // b's two calls come from DestroyImmediate within a's turn, and the pass then goes on with c.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable", "b.OnDestroy", "c.OnDisable"}));
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, FindByNameAndPathSeesActiveObjectsOnly) {
    engine::SceneObject* root = World().CreateObject("Root");
    engine::SceneObject* child = World().CreateObject("Child", &root->GetTransform());
    World().CreateObject("Leaf", &child->GetTransform());
    EXPECT_EQ(World().Find("Root"), root);
    EXPECT_EQ(World().Find("Root/Child/Leaf")->GetName(), "Leaf");
    EXPECT_EQ(root->GetTransform().Find("Child/Leaf")->GetObject().GetName(), "Leaf");
    // A path is followed from the direct children; Leaf is a grandchild.
    EXPECT_EQ(root->GetTransform().Find("Leaf"), nullptr);
    child->SetActive(false);
    // Leaf itself was not switched off, but an inactive parent hides it.
    EXPECT_EQ(World().Find("Root/Child/Leaf"), nullptr);
    EXPECT_EQ(World().Find("Child"), nullptr);
    EXPECT_EQ(World().FindIncludingInactive("Child"), child);
}

}  // namespace
