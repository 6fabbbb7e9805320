#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RDataTables.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "tests/units/support/UnitFixture.h"
#include "units/manager/RUnitManager.h"

namespace hit_test {

using engine::Vector3;
using Ruvan::RHitObject;
using Ruvan::RHitObjectManager;
using Clan = Ruvan::RUnitManager::ClanTypeEnum;
using MoveType = RHitObjectManager::MoveTypeEnum;
using Shape = RHitObjectManager::ColliderTypeEnum;

// A unit that notes every hit it is handed and takes it or not.
class Target : public Ruvan::RUnit {
  public:
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override {
        ++hits;
        lastCollider = collider;
        nullColliderHits += collider == nullptr ? 1 : 0;
        lastType = hitObject != nullptr ? hitObject->hitObjectType : -1;
        return accept;
    }
    int hits = 0;
    int nullColliderHits = 0;
    int lastType = -1;
    bool accept = true;
    engine::Collider* lastCollider = nullptr;
};

// A hero that takes hits like any unit and counts them.
class Hero : public Ruvan::RPlayer {
  public:
    bool BeCollide(RHitObject*, engine::Collider*) override {
        ++hits;
        return true;
    }
    int hits = 0;
};

// The game's content, the unit layer and the fallback template as at a run's set-up, the
// manager's per-frame step in every frame, frames of 0.02 s (one physics step each), and hit-object
// rows that each test writes.
class HitObjectFixture : public unit_test::UnitFixture {
  protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        UnitFixture::SetUp();
        ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
        RHitObjectManager::Initialize();
        RHitObjectManager::Instance();
        if (const auto units =
                Ruvan::RAssetManager::LoadConfig<Ruvan::RUnitData>(Ruvan::RUnitData::kAssetName))
            Ruvan::RDataSaver::RUnitDataDic().Fill(units->dataArray);
        log_.Clear();
    }

    // A row of a hit-object type: a sphere of radius 0.3 flying straight at 10 for 2 s, one
    // target, on the template "MagicBall".
    static Ruvan::RHitObjectDataData Row(std::int32_t type, Shape shape = Shape::Sphere,
                                         MoveType move = MoveType::Linear) {
        Ruvan::RHitObjectDataData row;
        row.RHitObjectType = type;
        row.prefabName = "MagicBall";
        row.radius = 0.3f;
        row.size = {0.3f, 0.3f, 0.3f};
        row.colliderType = static_cast<std::int32_t>(shape);
        row.moveType = static_cast<std::int32_t>(move);
        row.speed = 10.0f;
        row.duration = 2.0f;
        row.TargetCount = 1;
        return row;
    }
    static void SetRows(const std::vector<Ruvan::RHitObjectDataData>& rows) {
        Ruvan::RDataSaver::RHitObjectDataDic().Fill(rows);
    }
    // A weapon row firing `hitObjectType` with the given spread and flat damage.
    static Ruvan::RItemDataData Weapon(std::int32_t item, std::int32_t hitObjectType, float spread = 0.0f) {
        Ruvan::RItemDataData row;
        row.RItemType = item;
        row.Name = "Weapon" + std::to_string(item);
        row.ItemCategory = 1;
        row.ItemClass = 10;
        row.RHitObjectType = hitObjectType;
        row.Spread = spread;
        row.FlatDamageUps = 1.0f;
        return row;
    }
    static void SetItems(const std::vector<Ruvan::RItemDataData>& rows) {
        Ruvan::RDataSaver::RItemDataDic().Fill(rows);
    }

    // A unit on the unit layer whose capsule (radius 0.5) stands from the ground to height 2.
    template <typename T = Target>
    T* MakeTarget(Vector3 at, Clan clan = Clan::Enemy, std::int32_t unitType = 1) {
        T* unit = MakeUnit<T>(at, clan);
        unit->GetObject().SetLayer(RHitObjectManager::UnitLayerIndex());
        auto* capsule = unit->GetObject().template GetComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        unit->RUnitType = unitType;
        engine::Physics::SyncTransforms();
        return unit;
    }
    // The hero of the run.
    Hero* MakeHero(Vector3 at = {0, 0, 0}) {
        Hero* hero = MakeTarget<Hero>(at, Clan::Player, 0);
        hero->Initialize();
        hero->SetMaxHP(10.0f);
        hero->SetHP(10.0f);
        return hero;
    }

    // A hit object of the type for `owner`, made by type and placed at `at` flying along `dir`.
    RHitObject* Shot(Ruvan::RUnit* owner, std::int32_t type, Vector3 at, Vector3 dir = {0, 0, 1}) {
        RHitObject* h = RHitObjectManager::CreateHitObject(owner, type);
        if (h == nullptr) return nullptr;
        h->SetPosition(at);
        h->firePos = at;
        h->dir = dir;
        h->SetForward(dir);
        h->attackDamage = 1.0f;
        return h;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime().Step(kFrame);
    }
    static float Now() { return engine::Time::GetTime(); }
};

}  // namespace hit_test
