#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeLoader.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "npcs/base/RNPC.h"
#include "npcs/tower/StoneTower.h"
#include "tests/units/manager/RegistryFixture.h"
#include "units/manager/RUnitManager.h"

namespace behaviour_test {

using engine::Vector3;
using unit_test::Clan;
using MoveType = Ruvan::RUnitState::MoveType;

constexpr float kFrame = 0.02f;
// Kuchi: speed 2, run speed 3.5, sight 8, attack rate 1.2; its sword reaches 1.4.
constexpr int kKuchi = unit_test::kKuchi;
constexpr int kStraw = unit_test::kStraw;

// The game's content with its tables: units made by the unit manager from their templates (a
// Kuchi has its clips, animation player and tree owner), each task run alone in a tree of one node
// on a frame of 0.02 s.
class BehaviourFixture : public unit_test::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        Ruvan::RHitObjectManager::Initialize();
        // These tests make the battle loop's calls by hand.
        ASSERT_NE(Manager::Instance(), nullptr);
        Manager::Instance()->SetEnabled(false);
        log_.Clear();
    }

    Ruvan::RNPC* Kuchi(Vector3 at, Clan clan = Clan::Enemy) { return Make(clan, kKuchi, at); }
    // The hero at `at` (the enemies' searches find nothing while there is none).
    static Ruvan::RUnit* Hero(Vector3 at) {
        Ruvan::RUnit* hero = Manager::CreatePlayer();
        hero->GetTransform().SetPosition(at);
        return hero;
    }

    // The unit switched to a tree of `task` alone, with the asset's params text ("{...}"). Trees
    // repeat, so the task is entered again on the tick after it ends.
    static engine::BehaviourTree& RunTask(Ruvan::RNPC& unit, const std::string& task,
                                          const std::string& params = "{}", bool condition = false) {
        const std::string text = std::string(R"({"root": {"type": ")") +
                                 (condition ? "Condition" : "Action") + R"(", "task": ")" + task +
                                 R"(", "params": )" + params + "}}";
        return Switch(unit, "Test" + task, text);
    }
    // The task run once: after it the tree waits for ever.
    static engine::BehaviourTree& RunOnce(Ruvan::RNPC& unit, const std::string& task,
                                          const std::string& params = "{}") {
        return Switch(
            unit, "Once" + task,
            R"({"root": {"type": "Sequencer", "children": [{"type": "Action", "task": ")" + task +
                R"(", "params": )" + params +
                R"(}, {"type": "Repeater", "times": 0, "child": {"type": "Condition", "task": "CheckIsOutsideMap"}}]}})");
    }
    static engine::BehaviourTree& Switch(Ruvan::RNPC& unit, const std::string& name,
                                         const std::string& text) {
        const engine::TreeRef tree = engine::BehaviourTreeLoader::ParseText(name, text);
        EXPECT_NE(tree, nullptr) << text;
        engine::BehaviourTreeOwner* owner = Owner(unit);
        EXPECT_TRUE(owner->SwitchTree(tree));
        return *owner->GetTree();
    }

    // The task of a one-node tree.
    template <typename T>
    static T& TaskOf(engine::BehaviourTree& tree) {
        return *dynamic_cast<T*>(tree.Tasks().front().task);
    }

    static engine::BehaviourTreeOwner* Owner(Ruvan::RNPC& unit) {
        return unit.GetObject().GetComponent<engine::BehaviourTreeOwner>();
    }
    static engine::AnimationPlayer& Player(Ruvan::RNPC& unit) { return *unit.animPlayer; }
    static bool Plays(Ruvan::RNPC& unit, const engine::ClipRef& clip) { return Player(unit).IsPlaying(clip); }

    // One frame: the engine's (the trees tick, the clips advance), then each unit's own step.
    void Frame(std::initializer_list<Ruvan::RUnit*> units = {}) {
        Runtime().Step(kFrame);
        for (Ruvan::RUnit* u : units)
            u->RUnitUpdate();
    }
    void Frames(int count, std::initializer_list<Ruvan::RUnit*> units = {}) {
        for (int i = 0; i < count; ++i)
            Frame(units);
    }
    // Game time passed so that `seconds` lie behind the start.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Runtime().Step(kFrame);
    }
};

}  // namespace behaviour_test
