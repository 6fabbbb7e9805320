#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Component;
using Journal = std::vector<std::string>;

// Classes that override some engine calls, in the ways game classes do.
struct Quiet : Component {};
struct Ticks : Component {
    void Update() override {}
};
struct TicksToo : Ticks {};  // inherits the override
struct Steps : Component {
    void FixedUpdate() override {}
    void LateUpdate() override {}
};
struct StaysInTriggers : Component {
    void OnTriggerStay(engine::Collider&) override {}
};
struct LeavesCollisions : Component {
    void OnCollisionExit(const engine::Collision&) override {}
};
class Hidden : public Component {
    void Update() override {}  // private: cannot be read, so it counts
};
struct Overloaded : Component {
    void Update() override {}
    void Update(int) {}
};

TEST(ComponentCallsTest, ClassesKnowWhichCallsTheyOverride) {
    using engine::kCallsCollision, engine::kCallsFixedUpdate, engine::kCallsLateUpdate, engine::kCallsTrigger,
        engine::kCallsUpdate;
    EXPECT_EQ(Component::OverriddenCalls<Quiet>(), 0);
    EXPECT_EQ(Component::OverriddenCalls<Ticks>(), kCallsUpdate);
    EXPECT_EQ(Component::OverriddenCalls<TicksToo>(), kCallsUpdate);
    EXPECT_EQ(Component::OverriddenCalls<Steps>(), kCallsFixedUpdate | kCallsLateUpdate);
    EXPECT_EQ(Component::OverriddenCalls<StaysInTriggers>(), kCallsTrigger);
    EXPECT_EQ(Component::OverriddenCalls<LeavesCollisions>(), kCallsCollision);
    EXPECT_EQ(Component::OverriddenCalls<Hidden>(), kCallsUpdate);
    EXPECT_EQ(Component::OverriddenCalls<Overloaded>(), kCallsUpdate);
}

// Notes its frame calls as "name.Call"; which calls it overrides is chosen by the template flags.
template <bool kFixed, bool kUpdate, bool kLate>
class Partial : public Component {
  public:
    Partial(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void FixedUpdate() override {
        if (kFixed) Note("FixedUpdate");
    }
    void Update() override {
        if (kUpdate) Note("Update");
        if (onUpdate) {
            auto call = std::move(onUpdate);
            onUpdate = nullptr;
            call();
        }
    }
    void LateUpdate() override {
        if (kLate) Note("LateUpdate");
    }
    std::function<void()> onUpdate;

  private:
    void Note(const char* what) { journal_.push_back(name_ + "." + what); }
    Journal& journal_;
    std::string name_;
};

// Only Update and only LateUpdate, each overriding just the one.
class UpdateOnly : public Component {
  public:
    UpdateOnly(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Update() override { journal_.push_back(name_ + ".Update"); }

  private:
    Journal& journal_;
    std::string name_;
};
class LateOnly : public Component {
  public:
    LateOnly(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void LateUpdate() override { journal_.push_back(name_ + ".LateUpdate"); }

  private:
    Journal& journal_;
    std::string name_;
};

// An Update that can say it has nothing to do.
class Idler : public Component {
  public:
    Idler(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Update() override { journal_.push_back(name_ + ".Update"); }
    void Idle(bool idle) { SetFrameCallsIdle(idle); }

  private:
    Journal& journal_;
    std::string name_;
};

class ComponentDispatchTest : public testing_support::EngineFixture {
  protected:
    template <typename T>
    T* Add(const std::string& name) {
        return World().CreateObject(name)->AddComponent<T>(journal, name);
    }
    Journal journal;
};

TEST_F(ComponentDispatchTest, EachCallGoesToItsOverridersInTheOrderTheyWereAdded) {
    using All = Partial<true, true, true>;
    Add<UpdateOnly>("a");
    Add<All>("b");
    Add<LateOnly>("c");
    Add<UpdateOnly>("d");
    // Made elsewhere, without the class known: it is called for everything.
    World().CreateObject("e")->AddComponent(std::unique_ptr<Component>(std::make_unique<All>(journal, "e")));
    Runtime().Step(0.02f);
    EXPECT_EQ(journal, (Journal{"b.FixedUpdate", "e.FixedUpdate", "a.Update", "b.Update", "d.Update",
                                "e.Update", "b.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));
}

TEST_F(ComponentDispatchTest, ComponentsMadeOrDestroyedDuringACallKeepTheOthersInOrder) {
    using Caller = Partial<false, true, true>;
    auto* a = Add<Caller>("a");
    Add<UpdateOnly>("b");
    auto* c = Add<Caller>("c");
    Runtime().Step(0.01f);
    journal.clear();
    // a destroys b's object and makes f during Update: b gets no more calls, f starts next frame.
    a->onUpdate = [this] {
        engine::Destroy(World().Find("b"));
        Add<UpdateOnly>("f");
    };
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    journal.clear();
    engine::Destroy(c);  // a component alone
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "f.Update", "a.LateUpdate"}));
    journal.clear();
    Add<UpdateOnly>("g");
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "f.Update", "g.Update", "a.LateUpdate"}));
}

TEST_F(ComponentDispatchTest, IdleOrHeldComponentsArePassedOverAndCalledAgainInTheirPlace) {
    using Caller = Partial<false, true, false>;
    auto* a = Add<Caller>("a");
    auto* b = Add<Idler>("b");
    auto* c = Add<UpdateOnly>("c");
    Runtime().Step(0.01f);
    journal.clear();
    b->Idle(true);
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "c.Update"}));
    // Woken and held by an earlier call of the same pass: each is read when its turn comes.
    journal.clear();
    a->onUpdate = [b, c] {
        b->Idle(false);
        c->SetEnabled(false);
    };
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update"}));
    // Idleness outlasts a deactivation; the flags that come back with it are the object's own.
    journal.clear();
    b->Idle(true);
    c->SetEnabled(true);
    b->GetObject().SetActive(false);
    b->GetObject().SetActive(true);
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "c.Update"}));
    journal.clear();
    b->Idle(false);
    engine::Destroy(c);
    Runtime().Step(0.01f);
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update"}));
}

TEST_F(ComponentDispatchTest, AComponentFreedDuringItsOwnOnEnableGetsNoStart) {
    // The opener's OnEnable activates another object whose OnEnable frees the opener's object at
    // once: the opener must be neither touched afterwards (the sanitizer build reads freed memory
    // otherwise) nor given a Start.
    struct Closer : Component {
        void OnEnable() override { GetObject().GetWorld().DestroyImmediate(doomed); }
        engine::SceneObject* doomed = nullptr;
    };
    struct Opener : Component {
        void OnEnable() override { other->SetActive(true); }
        void Start() override { ADD_FAILURE() << "started after it was freed"; }
        engine::SceneObject* other = nullptr;
    };
    engine::SceneObject* other = World().CreateObject("other");
    other->SetActive(false);
    engine::SceneObject* host = World().CreateObject("host");
    host->SetActive(false);
    other->AddComponent<Closer>()->doomed = host;
    host->AddComponent<Opener>()->other = other;
    host->SetActive(true);
    Runtime().Step(0.01f);
    EXPECT_EQ(World().FindIncludingInactive("host"), nullptr);
    EXPECT_TRUE(other->ActiveInHierarchy());
}

TEST_F(ComponentDispatchTest, TemplatesMakeComponentsThatKnowTheirCalls) {
    const engine::ComponentClass* sphere = engine::ComponentRegistry::Find("SphereCollider");
    ASSERT_NE(sphere, nullptr);
    std::unique_ptr<Component> made = sphere->Create();
    EXPECT_EQ(made->GetCalls(), 0);  // a collider takes no frame or contact call
    engine::SceneObject* o = World().CreateObject("o");
    o->AddComponent(std::move(made));
    EXPECT_EQ(o->GetComponentCalls(), 0);
    o->AddComponent<LateOnly>(journal, "o");
    EXPECT_EQ(o->GetComponentCalls(), engine::kCallsLateUpdate);
}

}  // namespace
