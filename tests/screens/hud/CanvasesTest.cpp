#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "framework/assets/RAssetManager.h"
#include "hero/weapons/RWeapon.h"
#include "screens/canvases/PlayerCanvas.h"
#include "screens/canvases/PortalCanvas.h"
#include "screens/canvases/UnitCanvas.h"
#include "screens/canvases/UnitHPBar.h"
#include "screens/canvases/UnitIndicator.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Ruvan::PlayerCanvas;
using Ruvan::RPlayer;
using Ruvan::UnitCanvas;
using unit_test::Clan;

class CanvasesTest : public hud_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
        EnterBattle();
        Manager::isInSafeHouse() = false;  // out of the first store
        auto prefab = Ruvan::RAssetManager::LoadPrefab("UnitCanvas");
        ASSERT_NE(prefab, nullptr);
        engine::Instantiate(*prefab);
        Frames(1);
        ASSERT_NE(UnitCanvas::Instance(), nullptr);
        // The battle's camera follows the hero, who stands still: its view is settled now. Screen
        // up is +z; the view's lower edge lies one orthographic size below its centre.
        middleZ_ = camera_->GetTransform().GetPosition().z;
        bottomZ_ = middleZ_ - camera_->orthographicSize;
    }

    float middleZ_ = 0.0f;
    float bottomZ_ = 0.0f;

    // A probe with a box of height 1 as its renderer, standing at `at`.
    unit_test::ProbeUnit* Drawn(Clan clan, engine::Vector3 at, int type = kProbe) {
        unit_test::ProbeUnit* unit = Probe(clan, "P", type);
        auto* mesh = unit->GetObject().AddComponent<engine::MeshRenderer>();
        mesh->size = {1, 1, 1};
        unit->meshList.emplace_back(mesh);
        unit->GetTransform().SetPosition(at);
        return unit;
    }
    static Ruvan::UnitHPBar* BarOf(const Ruvan::RUnit& u) {
        const auto it = UnitCanvas::HpBars().find(u.ID);
        return it != UnitCanvas::HpBars().end() ? it->second.Get() : nullptr;
    }
    static Ruvan::UnitIndicator* ArrowOf(const Ruvan::RUnit& u) {
        const auto it = UnitCanvas::Indicators().find(u.ID);
        return it != UnitCanvas::Indicators().end() ? it->second.Get() : nullptr;
    }
};

// A wounded unit gets a bar of its side's colour, at full health none; the bar goes back to the
// pool when the unit dies and serves the next wounded unit; bosses never get one.
TEST_F(CanvasesTest, HealthBarsAreMadeAndReturnedWithTheirUnits) {
    auto* enemy = Drawn(Clan::Enemy, {0, 0, middleZ_});
    auto* friend_ = Drawn(Clan::Player, {2, 0, middleZ_});
    auto* boss = Drawn(Clan::Enemy, {-2, 0, middleZ_}, kBossProbe);
    Frames(1);
    EXPECT_EQ(BarOf(*enemy), nullptr);
    enemy->SetHP(enemy->GetMaxHP() * 0.5f);
    friend_->SetHP(friend_->GetMaxHP() * 0.25f);
    boss->SetHP(boss->GetMaxHP() * 0.5f);
    Frames(1);
    Ruvan::UnitHPBar* enemyBar = BarOf(*enemy);
    ASSERT_NE(enemyBar, nullptr);
    ASSERT_NE(BarOf(*friend_), nullptr);
    EXPECT_EQ(BarOf(*boss), nullptr);
    EXPECT_EQ(enemyBar->imageBar->GetColor(), engine::Color(1, 0, 0, 0.75f));
    EXPECT_EQ(BarOf(*friend_)->imageBar->GetColor(), engine::Color(0, 1, 0, 0.75f));
    EXPECT_FLOAT_EQ(enemyBar->imageBar->GetRectTransform().GetSizeDelta().x, 30.0f);
    EXPECT_FLOAT_EQ(BarOf(*friend_)->imageBar->GetRectTransform().GetSizeDelta().x, 15.0f);
    // Where the unit stands on screen (seen from straight above, its head is its feet).
    EXPECT_NEAR(enemyBar->GetTransform().GetLocalPosition().x, 0.0f, 0.5f);
    EXPECT_GT(BarOf(*friend_)->GetTransform().GetLocalPosition().x, 50.0f);

    enemy->unitState.isDead = true;
    Frames(1);
    EXPECT_EQ(BarOf(*enemy), nullptr);
    EXPECT_EQ(UnitCanvas::SpareHpBars(), 1u);
    EXPECT_EQ(enemyBar->GetTransform().GetLocalPosition(), UnitCanvas::kStorePosition);
    auto* next = Drawn(Clan::Enemy, {0, 0, middleZ_ + 2});
    next->SetHP(next->GetMaxHP() * 0.5f);
    Frames(1);
    EXPECT_EQ(BarOf(*next), enemyBar);
    EXPECT_EQ(UnitCanvas::SpareHpBars(), 0u);

    // Nothing in a safe-house room: every bar back to the pool in the first frame there.
    Manager::isInSafeHouse() = true;
    Frames(1);
    EXPECT_TRUE(UnitCanvas::HpBars().empty());
    EXPECT_EQ(UnitCanvas::SpareHpBars(), 2u);
}

// Units above the screen get an arrow at the top edge, units below (viewport y 0 included) a
// downward one at the bottom; none for a unit beside the screen within its height, a unit without
// renderers, or the tower.
TEST_F(CanvasesTest, ArrowsForUnitsAboveAndBelowTheScreen) {
    auto* above = Drawn(Clan::Enemy, {0, 0, middleZ_ + 30});
    auto* below = Drawn(Clan::Player, {0, 0, bottomZ_});
    ASSERT_EQ(camera_->WorldToViewportPoint({0, 0, bottomZ_}).y, 0.0f);
    auto* inside = Drawn(Clan::Enemy, {0, 0, bottomZ_ + 0.5f});
    auto* beside = Drawn(Clan::Enemy, {100, 0, middleZ_});
    auto* bare = Probe(Clan::Enemy, "bare");
    bare->GetTransform().SetPosition({0, 0, middleZ_ + 30});
    Frames(1);
    ASSERT_NE(ArrowOf(*above), nullptr);
    ASSERT_NE(ArrowOf(*below), nullptr);
    EXPECT_EQ(ArrowOf(*inside), nullptr);
    EXPECT_EQ(ArrowOf(*beside), nullptr);
    EXPECT_EQ(ArrowOf(*bare), nullptr);
    EXPECT_EQ(ArrowOf(*above)->GetTransform().GetLocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(ArrowOf(*below)->GetTransform().GetLocalScale(), engine::Vector3(1, -1, 1));
    EXPECT_GT(ArrowOf(*above)->GetTransform().GetLocalPosition().y, 0.0f);
    EXPECT_LT(ArrowOf(*below)->GetTransform().GetLocalPosition().y, 0.0f);
    EXPECT_EQ(ArrowOf(*above)->image->GetColor(), engine::Color(1, 0, 0, 0.75f));
    EXPECT_EQ(ArrowOf(*below)->image->GetColor(), engine::Color(0, 1, 0, 0.75f));

    ASSERT_NE(Tower(), nullptr);
    Tower()->GetTransform().SetPosition({0, 0, middleZ_ + 30});
    Frames(1);
    EXPECT_EQ(ArrowOf(*Tower()), nullptr);
    // Back on screen: the arrow returns to its pool.
    above->GetTransform().SetPosition({0, 0, middleZ_});
    Frames(1);
    EXPECT_EQ(ArrowOf(*above), nullptr);
    EXPECT_EQ(UnitCanvas::SpareIndicators(), 1u);
}

// A raised shield shows its bar only at durability 10 or less, filled to the extra health / 10;
// a blade's bar fills over the swing interval; a ranged-only hero never shows one.
TEST_F(CanvasesTest, TheHerosBarShowsALowShieldAndASwingsRecovery) {
    PlayerCanvas* canvas = PlayerCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    RPlayer* hero = Hero();
    auto shield = std::make_shared<Ruvan::RWeapon>();
    shield->data.ItemClass = static_cast<std::int32_t>(Ruvan::RWeapon::ClassEnum::Shield);
    hero->meleeWeapon = shield;
    RPlayer::isMeleeAttack() = true;
    shield->durability = 10.5f;
    hero->SetExHP(10.5f);
    Frames(1);
    EXPECT_FALSE(canvas->IsBarShown());
    shield->durability = 10.0f;
    hero->SetExHP(4.0f);
    Frames(1);
    ASSERT_TRUE(canvas->IsBarShown());
    EXPECT_EQ(canvas->_icon->GetSprite(), "shield_icon");
    EXPECT_FLOAT_EQ(canvas->_fill->GetFillAmount(), 0.4f);
    EXPECT_EQ(canvas->GetTransform().GetPosition(),
              hero->GetTransform().GetPosition() + PlayerCanvas::kOffset);
    RPlayer::isMeleeAttack() = false;
    Frames(1);
    EXPECT_FALSE(canvas->IsBarShown());

    auto blade = std::make_shared<Ruvan::RWeapon>();
    blade->data.ItemClass = static_cast<std::int32_t>(Ruvan::RWeapon::ClassEnum::Blade);
    blade->data.AttackRateUps = 100.0f;
    hero->meleeWeapon = blade;
    Frames(1);
    ASSERT_TRUE(canvas->IsBarShown());
    EXPECT_EQ(canvas->_icon->GetSprite(), "sword_icon");
    const auto expected = [hero] {
        return (engine::Time::GetTime() - hero->getMeleeAtkTimer()) / hero->GetMeleeAttackRate();
    };
    EXPECT_FLOAT_EQ(canvas->_fill->GetFillAmount(), expected());
    Frames(50);
    EXPECT_FLOAT_EQ(canvas->_fill->GetFillAmount(), expected());
    blade->data.AttackRateUps = 0.001f;  // the interval has passed
    Frames(1);
    EXPECT_FALSE(canvas->IsBarShown());

    hero->meleeWeapon = std::make_shared<Ruvan::RWeapon>();  // the ranged hero's empty hand
    Frames(1);
    EXPECT_FALSE(canvas->IsBarShown());
}

TEST_F(CanvasesTest, ThePortalSymbolTurnsWithGameTimeOnly) {
    engine::SceneObject* portal = World().CreateObject("Portal");
    engine::SceneObject* symbol = World().CreateObject("Symbol", &portal->GetTransform());
    auto* canvas = portal->AddComponent<Ruvan::PortalCanvas>();
    canvas->_symbol = engine::Ref<engine::SceneObject>(symbol);
    Frames(1);
    EXPECT_EQ(Ruvan::PortalCanvas::Instance(), canvas);
    const float start = symbol->GetTransform().GetLocalEulerAngles().y;
    Frames(25);  // 0.5 s
    EXPECT_NEAR(symbol->GetTransform().GetLocalEulerAngles().y - start, 45.0f, 0.5f);
    Manager::PauseTime();
    const float paused = symbol->GetTransform().GetLocalEulerAngles().y;
    Frames(25);
    EXPECT_FLOAT_EQ(symbol->GetTransform().GetLocalEulerAngles().y, paused);
}

}  // namespace
