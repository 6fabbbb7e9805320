#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/bag/WeaponDrag.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "tests/units/battle/BattleFixture.h"

namespace bag_screen_test {
namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::RItemManager;
using Ruvan::RPlayer;
using Ruvan::RUIManager;
using Ruvan::UIBagPop;

class BagScreenTest : public unit_test::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
        RUIManager::OpenUI(Name::UIBagPop);
        bag_ = RUIManager::GetUI<UIBagPop>(Name::UIBagPop);
        ASSERT_NE(bag_, nullptr);
    }
    static int Cells(const char* grid, const char* prefix) {
        int n = 0;
        const engine::SceneObject* g = UIBagPop::Instance()->GetObject(grid);
        for (const engine::Transform* child : g->GetTransform().Children())
            n +=
                child->GetObject().ActiveSelf() && child->GetObject().GetName().rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    UIBagPop* bag_ = nullptr;
};

TEST_F(BagScreenTest, WeaponGridShowsUnlockedAndLockedCellsAndTheCardsShowTheHeroesWeapons) {
    RPlayer::WeaponList().clear();
    RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(20200, true));
    RPlayer::WeaponList().back()->isLocked = true;
    bag_->ToItemPanel();
    bag_->ToWeaponPanel();
    EXPECT_EQ(Cells("WeaponGridContainer", "WeaponGridLocked"), 10);
    ASSERT_EQ(UIBagPop::WeaponContents().size(), 5u);
    Ruvan::WeaponDrag* first = UIBagPop::WeaponContents()[0].Get();
    EXPECT_EQ(first->gridIndex, 0);
    EXPECT_TRUE(first->bodyImg.Get()->IsEnabled());
    EXPECT_EQ(first->bodyImg.Get()->GetSprite(), RPlayer::WeaponList()[0]->data.Name);
    EXPECT_TRUE(first->lockImg.Get()->IsEnabled());
    EXPECT_FALSE(UIBagPop::WeaponContents()[1].Get()->bodyImg.Get()->IsEnabled());
    // Ring slots 3 and 4 are locked at a run's start.
    const auto& rings = UIBagPop::equipments();
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(rings[3].Get()->gridIndex, UIBagPop::kRingCard + 3);
    EXPECT_FLOAT_EQ(rings[1].Get()->bodyImg.Get()->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(rings[2].Get()->bodyImg.Get()->GetColor().a, 0.2f);
}

TEST_F(BagScreenTest, TabsShowOnePageAndTheCurrentTabDoesNotRedraw) {
    bag_->ToStatusPanel();
    EXPECT_TRUE(bag_->GetObject("StatusPage")->ActiveSelf());
    EXPECT_FALSE(bag_->GetObject("WeaponPage")->ActiveSelf());
    const int resets = UIBagPop::StatusCardResets();
    bag_->ToStatusPanel();
    EXPECT_EQ(UIBagPop::StatusCardResets(), resets);

    EXPECT_TRUE(bag_->GetObject("PanelStatusMode1")->ActiveSelf());
    bag_->SwitchStatusPanelMode();
    EXPECT_FALSE(bag_->GetObject("PanelStatusMode1")->ActiveSelf());
    EXPECT_TRUE(bag_->GetObject("PanelStatusMode2")->ActiveSelf());
    bag_->SwitchStatusPanelMode();
    EXPECT_TRUE(bag_->GetObject("PanelStatusMode1")->ActiveSelf());
}

}  // namespace
}  // namespace bag_screen_test
