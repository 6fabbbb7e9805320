#pragma once

#include <utility>
#include <vector>

#include "engine/services/Random.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/RDropItem.h"
#include "tests/units/manager/RegistryFixture.h"

namespace npc_test {

using engine::Vector3;
using unit_test::Clan;
using unit_test::MoveType;

// The registry fixture with the hit-object manager set up as at a run's start, and a way to script
// the integers the rules draw: each draw's bounds are noted and answered from a list (the last
// answer repeats).
class NpcFixture : public unit_test::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        Ruvan::RHitObjectManager::Initialize();
        Ruvan::RHitObjectManager::Instance();
        World().CreateObject("Drops")->AddComponent<Ruvan::DropItemManager>();
        log_.Clear();
    }
    void TearDown() override {
        engine::Random::SetIntSource(nullptr);
        RegistryFixture::TearDown();
    }

    void Script(std::vector<int> answers) {
        answers_ = std::move(answers);
        draws_.clear();
        engine::Random::SetIntSource([this](int min, int max) {
            draws_.emplace_back(min, max);
            const std::size_t i = std::min(draws_.size() - 1, answers_.size() - 1);
            return answers_.empty() ? min : answers_[i];
        });
    }
    void Unscript() { engine::Random::SetIntSource(nullptr); }

    // Live pickups of a kind once every scheduled drop has appeared.
    int Pickups(Ruvan::DropItemTypeEnum kind) {
        int n = 0;
        for (const auto& ref : Ruvan::DropItemManager::dropItems())
            if (ref.Get() != nullptr && ref->dropItemType == kind) ++n;
        return n;
    }
    void Frames(float seconds, float dt = 0.02f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            Runtime().Step(dt);
    }

    std::vector<int> answers_;
    std::vector<std::pair<int, int>> draws_;
};

}  // namespace npc_test
