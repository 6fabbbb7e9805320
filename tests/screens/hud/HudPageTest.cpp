#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "items/slots/ActiveItemDrag.h"
#include "screens/hud/UIGamingPage.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Ruvan::ActiveItemDrag;
using Ruvan::RPlayer;
using Ruvan::UIGamingPage;

class HudPageTest : public hud_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
        page_ = UIGamingPage::Instance();
        ASSERT_NE(page_, nullptr);
        ASSERT_NE(Hero(), nullptr);
    }
    ActiveItemDrag& Slot(int i) { return *page_->GetItemSlot(i); }

    UIGamingPage* page_ = nullptr;
};

// Each slot's mask covers the share of mana still missing, with the grey cover, until the hero's
// mana pays for the item; an item of cost 0 is never masked.
TEST_F(HudPageTest, SlotMasksFollowManaAgainstCost) {
    struct Case {
        int mana;
        float cost;
        float mask;
        bool grey;
    };
    RPlayer::ActiveItemList() = {Item(10000, 4)};
    page_->RefreshItemSlots();
    for (const Case c : {Case{3, 4, 0.25f, true}, Case{4, 4, 0.0f, false}, Case{0, 0, 0.0f, false},
                         Case{1, 4, 0.75f, true}}) {
        SCOPED_TRACE(c.mana);
        RPlayer::ActiveItemList()[0]->data.Cooldown = c.cost;
        Hero()->SetMaxMana(8);
        Hero()->SetMana(c.mana);
        Frames(1);
        EXPECT_FLOAT_EQ(Slot(0).MaskImg->GetFillAmount(), c.mask);
        EXPECT_EQ(Slot(0).GrayImg->IsEnabled(), c.grey);
    }
}

// Slots show the first three items; a bottle shows what it holds and no mana symbol, its mask
// still following mana against its cost.
TEST_F(HudPageTest, SlotsShowTheFirstThreeItemsAndBottlesTheirContent) {
    RPlayer::ActiveItemList() = {Item(10000, 4)};
    page_->RefreshItemSlots();
    EXPECT_TRUE(Slot(0).GetObject().ActiveSelf());
    EXPECT_FALSE(Slot(1).GetObject().ActiveSelf());
    EXPECT_FALSE(Slot(2).GetObject().ActiveSelf());
    EXPECT_EQ(Slot(0).CDText->GetText(), "4");
    EXPECT_TRUE(Slot(0).IconImg->IsEnabled());
    EXPECT_EQ(Slot(0).SlotImg->GetSprite(), "Item10000");

    RPlayer::ActiveItemList() = {Item(RPlayer::kHeartBottle, 6), Item(10001, 2), Item(10002, 2),
                                 Item(10003, 2)};
    Hero()->SetHeartInBottle(5);
    Hero()->SetMana(3);
    page_->RefreshItemSlots();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Slot(i).GetObject().ActiveSelf());
    EXPECT_EQ(Slot(0).CDText->GetText(), "5");
    EXPECT_FALSE(Slot(0).IconImg->IsEnabled());
    EXPECT_EQ(Slot(1).CDText->GetText(), "2");
    Frames(1);
    EXPECT_FLOAT_EQ(Slot(0).MaskImg->GetFillAmount(), 0.5f);
    // The hero's notices refresh the bottle's count.
    Hero()->SetHeartInBottle(9);
    RPlayer::PlayerDataUpdateAction().Invoke();
    EXPECT_EQ(Slot(0).CDText->GetText(), "9");
}

// Fading gives every graphic of a slot its remembered colour at a low alpha; un-fading restores it.
TEST_F(HudPageTest, FadingTheGridFadesEverySlotAndBack) {
    const engine::Color frame = Slot(1).FrameImg->GetColor();
    page_->FadeItemGrid(true);
    EXPECT_FLOAT_EQ(Slot(1).FrameImg->GetColor().a, 0.1f);
    EXPECT_FLOAT_EQ(Slot(1).SlotImg->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(Slot(1).EffectImg->GetColor().a, 0.0f);
    page_->FadeItemGrid(false);
    EXPECT_EQ(Slot(1).FrameImg->GetColor(), frame);
    EXPECT_FLOAT_EQ(Slot(1).SlotImg->GetColor().a, 0.8f);
    Slot(1).HideIcon();
    EXPECT_FLOAT_EQ(Slot(1).CDText->GetColor().a, 0.0f);
}

// The three flashes last 3 s; a second hit during them starts all three again.
TEST_F(HudPageTest, ASecondStoneHitRestartsAllThreeFlashes) {
    page_->FlashStoneWarning();
    EXPECT_TRUE(page_->_stoneWarning->IsEnabled());
    EXPECT_TRUE(page_->_stoneWarningSign->IsEnabled());
    EXPECT_TRUE(page_->_guardStoneArrow->IsEnabled());
    Frames(75);  // 1.5 s
    page_->FlashStoneWarning();
    Frames(100);  // 3.5 s after the first, 2 s after the second
    EXPECT_TRUE(page_->_stoneWarning->IsEnabled());
    EXPECT_TRUE(page_->_stoneWarningSign->IsEnabled());
    EXPECT_TRUE(page_->_guardStoneArrow->IsEnabled());
    Frames(60);
    EXPECT_FALSE(page_->_stoneWarning->IsEnabled());
    EXPECT_FALSE(page_->_stoneWarningSign->IsEnabled());
    EXPECT_FALSE(page_->_guardStoneArrow->IsEnabled());
    // Stopped mid-flash: all hidden at once.
    page_->FlashStoneWarning();
    Frames(10);
    page_->StopStoneWarning();
    EXPECT_FALSE(page_->_stoneWarning->IsEnabled());
    EXPECT_FLOAT_EQ(page_->_stoneWarning->GetColor().a, 0.0f);
    EXPECT_FALSE(page_->_guardStoneArrow->IsEnabled());
}

// The guard-stone hint shows its sign and bouncing arrow for about 2 s, then hides both.
TEST_F(HudPageTest, TheGuardStoneHintEndsByItself) {
    page_->ShowGuardStoneSign();
    EXPECT_TRUE(page_->_guardStoneSign->IsEnabled());
    EXPECT_TRUE(page_->_guardStoneArrow->IsEnabled());
    Frames(105);  // 2.1 s
    EXPECT_FALSE(page_->_guardStoneSign->IsEnabled());
    EXPECT_FALSE(page_->_guardStoneArrow->IsEnabled());
}

// The next-wave button shows after a cleared wave; its click starts the next wave and keeps the
// lifted finger from swinging.
TEST_F(HudPageTest, TheNextWaveButtonStartsTheNextWave) {
    EnterBattle(1, 3);
    page_->ShowNewWaveButton();
    EXPECT_TRUE(page_->IsNewWaveButtonShown());
    EXPECT_TRUE(page_->_seqNextWaveButton.IsActive());
    page_->NewWaveButtonClick();
    EXPECT_EQ(Manager::ThisWaveNum(), 2);
    EXPECT_TRUE(Hero()->skipOneMeleeAttack);
    EXPECT_FALSE(page_->IsNewWaveButtonShown());
    EXPECT_FALSE(page_->_seqNextWaveButton.IsActive());
}

// The shopkeeper panel shows in the stores only; its menu offers reset and chat while the
// shopkeeper's pop-up is up.
TEST_F(HudPageTest, TheShopkeeperPanelShowsInStoresOnly) {
    page_->ChangeSceneAction(Manager::MapPrefabEnum::FireStoreMap);
    EXPECT_TRUE(page_->_panelNPC->ActiveSelf());
    page_->ChangeSceneAction(Manager::MapPrefabEnum::NightMap);
    EXPECT_FALSE(page_->_panelNPC->ActiveSelf());
    page_->ChangeSceneAction(Manager::MapPrefabEnum::PlatoCircleMap);
    EXPECT_FALSE(page_->_panelNPC->ActiveSelf());
    page_->ShowNPCMenu();
    EXPECT_TRUE(page_->_buttonReset->ActiveSelf());
    EXPECT_TRUE(page_->_buttonChat->ActiveSelf());
    EXPECT_FALSE(page_->_buttonSpecify->ActiveSelf());
    page_->HideNPCMenu();
    EXPECT_FALSE(page_->_buttonReset->ActiveSelf());
}

}  // namespace
