#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "framework/data/RDataSaver.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/tower/StoneTower.h"
#include "tests/units/support/UnitFixture.h"
#include "units/manager/RUnitManager.h"

namespace weapon_test {

using engine::Vector3;
using Ruvan::RHitObject;
using Ruvan::RHitObjectManager;
using Ruvan::RPlayer;
using Ruvan::RUnitManager;
using Ruvan::RWeapon;
using Clan = RUnitManager::ClanTypeEnum;
using MoveType = RHitObjectManager::MoveTypeEnum;
using Shape = RHitObjectManager::ColliderTypeEnum;

// Hit-object types of the tests' own rows.
constexpr std::int32_t kShotType = 9101;     // a sphere flying straight
constexpr std::int32_t kSwingType = 9102;    // a sector swing
constexpr std::int32_t kBeamType = 9103;     // a beam on the drone beam's template
constexpr std::int32_t kHomingType = 9104;   // a sphere homing at trackLevel 0.5
constexpr std::int32_t kBindingType = 9105;  // a sphere bound to its owner
constexpr std::int32_t kMissingType = 9199;  // no row
// Items of the tests' own rows.
constexpr std::int32_t kWand = 20190;       // ranged wand, DamageUps 1, FlatDamageUps 0.5
constexpr std::int32_t kBeamWand = 20191;   // ranged wand firing the beam
constexpr std::int32_t kSword = 20290;      // melee blade, DamageUps 3
constexpr std::int32_t kBomb = 19990;       // active item, FlatDamageUps 4
constexpr std::int32_t kClaw = 25990;       // a monster's weapon, FlatDamageUps 1
constexpr std::int32_t kBrokenGun = 25991;  // fires kMissingType

// The game's content (layers, tables, the hero and tower templates) with the hit-object and item
// rows of the tests merged into the tables, the unit layer looked up as at a run's set-up, and the
// run's hero at (0, 0, 8) facing +z.
class WeaponFixture : public unit_test::UnitFixture {
  protected:
    void SetUp() override {
        UnitFixture::SetUp();
        ASSERT_TRUE(engine::ContentFolder::LoadLayerNames());
        Ruvan::RDataSaver::FillTables();
        RHitObjectManager::Initialize();
        PutHitObjects({Row(kShotType, Shape::Sphere, MoveType::Linear),
                       Row(kSwingType, Shape::Sector, MoveType::Melee), BeamRow(), Homing(),
                       Row(kBindingType, Shape::Sphere, MoveType::Binding)});
        std::vector<Ruvan::RItemDataData> items = {
            Item(kWand, 1, 10, kShotType),   Item(kBeamWand, 1, 10, kBeamType),
            Item(kSword, 2, 40, kSwingType), Item(kBomb, 1, 0, kShotType),
            Item(kClaw, 2, 0, kShotType),    Item(kBrokenGun, 1, 30, kMissingType)};
        items[0].DamageUps = 1.0f;
        items[0].FlatDamageUps = 0.5f;
        items[2].DamageUps = 3.0f;
        items[3].FlatDamageUps = 4.0f;
        items[4].FlatDamageUps = 1.0f;
        for (const std::int32_t ring :
             {RWeapon::kKnockbackRing, RWeapon::kBigShotRing, RWeapon::kHomingRing, RWeapon::kShotSpeedRing,
              RWeapon::kBounceRing, RWeapon::kWideSwingRing, RWeapon::kFastSwingRing,
              RWeapon::kRoundSwingRing, RWeapon::kHeavySwingRing})
            items.push_back(Item(ring, 3, 0, 0));
        PutItems(items);
        hero_ = dynamic_cast<RPlayer*>(RUnitManager::CreatePlayer());
        ASSERT_NE(hero_, nullptr);
        // These tests make the battle loop's calls by hand.
        RUnitManager::Instance()->SetEnabled(false);
        log_.Clear();
    }

    // A row of a hit-object type: a sphere of radius 0.3 flying at 10 for 2 s, one target, on the
    // template "MagicBall".
    static Ruvan::RHitObjectDataData Row(std::int32_t type, Shape shape, MoveType move) {
        Ruvan::RHitObjectDataData row;
        row.RHitObjectType = type;
        row.Name = "Test " + std::to_string(type);
        row.prefabName = "MagicBall";
        row.radius = 0.3f;
        row.size = {0.3f, 0.3f, 0.3f};
        row.angle = shape == Shape::Sector ? 120.0f : 0.0f;
        row.colliderType = static_cast<std::int32_t>(shape);
        row.moveType = static_cast<std::int32_t>(move);
        row.speed = 10.0f;
        row.duration = 2.0f;
        row.TargetCount = 1;
        return row;
    }
    static Ruvan::RHitObjectDataData BeamRow() {
        Ruvan::RHitObjectDataData row = Row(kBeamType, Shape::Beam, MoveType::Fixed);
        row.prefabName = "DroneBeam";
        row.size = {0.12f, 0.3f, 0.5f};
        row.speed = 8.0f;
        row.trackLevel = 0.3f;
        row.TargetCount = 0;
        return row;
    }
    static Ruvan::RHitObjectDataData Homing() {
        Ruvan::RHitObjectDataData row = Row(kHomingType, Shape::Sphere, MoveType::Tracking_Flat);
        row.trackLevel = 0.5f;
        return row;
    }
    static Ruvan::RItemDataData Item(std::int32_t id, std::int32_t category, std::int32_t itemClass,
                                     std::int32_t hitObjectType) {
        Ruvan::RItemDataData row;
        row.RItemType = id;
        row.Name = "Item" + std::to_string(id);
        row.ItemCategory = category;
        row.ItemClass = itemClass;
        row.RHitObjectType = hitObjectType;
        row.KnockbackUps = hitObjectType != 0 ? 1.0f : 0.0f;
        return row;
    }

    // The rows join the content's table, replacing a content row of the same key.
    template <typename Row, typename Dictionary>
    static void Merge(Dictionary& dictionary, const std::vector<Row>& rows) {
        std::vector<Row> all(rows);
        for (const Row& row : dictionary) {
            bool replaced = false;
            for (const Row& own : rows)
                replaced = replaced || own.GetKey() == row.GetKey();
            if (!replaced) all.push_back(row);
        }
        dictionary.Fill(all);
    }
    static void PutHitObjects(const std::vector<Ruvan::RHitObjectDataData>& rows) {
        Merge(Ruvan::RDataSaver::RHitObjectDataDic(), rows);
    }
    static void PutItems(const std::vector<Ruvan::RItemDataData>& rows) {
        Merge(Ruvan::RDataSaver::RItemDataDic(), rows);
    }

    // A weapon of that id, as the item factory makes it.
    static std::shared_ptr<RWeapon> Make(std::int32_t id) {
        return Ruvan::RItemManager::CreateWeapon(id, true);
    }
    template <typename T>
    static std::shared_ptr<T> MakeAs(std::int32_t id) {
        return std::dynamic_pointer_cast<T>(Make(id));
    }

    // Rings in the hero's slots, the rest empty.
    void Wear(std::initializer_list<std::int32_t> rings) {
        hero_->equipments = {};
        std::size_t slot = 0;
        for (const std::int32_t ring : rings)
            hero_->equipments.at(slot++) = Make(ring);
    }

    // The run's stone tower (effect range 6 around (0, 0, 5), so the hero at (0, 0, 8) stands in it).
    Ruvan::StoneTower& Tower() {
        if (RUnitManager::StoneTower().Get() == nullptr) RUnitManager::CreateStoneTower();
        return *RUnitManager::StoneTower().Get();
    }

    // A monster of the Enemy side with damage `damage`, facing -z.
    Ruvan::RUnit* Monster(Vector3 at, float damage, Clan clan = Clan::Enemy) {
        Ruvan::RUnit* unit = MakeUnit(at, clan);
        unit->RUnitType = 200;
        unit->SetDamage(damage);
        unit->GetTransform().SetForward(-engine::kForward);
        return unit;
    }

    // The hit objects made since `before` live objects were counted.
    static std::vector<RHitObject*> MadeSince(std::size_t before) {
        const auto& list = RHitObjectManager::BulletList();
        return {list.begin() + static_cast<std::ptrdiff_t>(std::min(before, list.size())), list.end()};
    }
    static std::size_t LiveCount() { return RHitObjectManager::BulletList().size(); }
    static float Now() { return engine::Time::GetTime(); }

    RPlayer* hero_ = nullptr;
};

}  // namespace weapon_test
