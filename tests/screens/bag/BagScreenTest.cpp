/*
 * Checks the bag screen against the run's data. The fixture starts a battle run and opens the bag;
 * a test then changes the hero's static lists or fields, switches tabs so that the page is drawn
 * from them, and reads the cards and texts back. The cards live in static containers of the screen
 * class, so they are fetched after the switch that fills them. The last test follows a whole visit
 * under stopped time: bag, pop-up, bag again, second pop-up, and the close that restarts the
 * clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/bag/ActiveItemBagDrag.h"
#include "items/bag/PassiveItemClick.h"
#include "items/bag/WeaponDrag.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "screens/bag/UIItemOperationPop.h"
#include "screens/bag/UIPassiveItemPop.h"
#include "tests/units/battle/BattleFixture.h"
#include "units/manager/RUnitManager.h"

namespace bag_screen_test {
namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::RItemManager;
using Ruvan::RPlayer;
using Ruvan::RUIManager;
using Ruvan::UIBagPop;

// Adds an open bag to the battle fixture. The base set-up has to come first, because the bag draws
// its cards from the run that is started here.
class BagScreenTest : public unit_test::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
        RUIManager::OpenUI(Name::UIBagPop);
        // The copy on screen (the one the run's set-up closed may still be hiding).
        bag_ = UIBagPop::Instance();
        ASSERT_NE(bag_, nullptr);
    }
    // Counts the direct children of a grid that are active and whose names begin with the prefix;
    // rfind with position 0 can match only at the start of the name. The grid has to exist on the
    // current screen, as the pointer is used at once.
    static int Cells(const char* grid, const char* prefix) {
        int n = 0;
        const engine::SceneObject* g = UIBagPop::Instance()->GetObject(grid);
        for (const engine::Transform* child : g->GetTransform().Children())
            n +=
                child->GetObject().ActiveSelf() && child->GetObject().GetName().rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    static std::string Text(const engine::Ref<engine::TextMesh>& t) { return t.Get()->GetText(); }

    // Borrowed from the screen class and set again for every test; the fixture does not own it.
    UIBagPop* bag_ = nullptr;
};

TEST_F(BagScreenTest, GridsShowUnlockedAndLockedCellsAndTheCardsShowTheHeroesThings) {
    RPlayer::WeaponList().clear();
    RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(20200, true));
    RPlayer::WeaponList().back()->isLocked = true;
    // Selecting the tab that is already open draws nothing, so the test leaves the weapon page and
    // returns to it. Without the detour the cards could still show the list as it was before the
    // change.
    bag_->ToItemPanel();
    bag_->ToWeaponPanel();
    EXPECT_EQ(Cells("WeaponGridContainer", "WeaponGridLocked"), 10);
    // Five cards and ten locked cells make 15. The item grid further down keeps that sum with one
    // slot more unlocked: 6 + 9.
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
    // Ring cards share one index space with the other cards: the slot number is added to
    // kRingCard, so slot index 3 reads kRingCard + 3.
    EXPECT_EQ(rings[3].Get()->gridIndex, UIBagPop::kRingCard + 3);
    EXPECT_FLOAT_EQ(rings[1].Get()->bodyImg.Get()->GetColor().a, 1.0f);
    // Indices count from 0, so rings[1] is the second, open slot at full alpha and rings[2] the
    // third, locked one, dimmed to 0.2.
    EXPECT_FLOAT_EQ(rings[2].Get()->bodyImg.Get()->GetColor().a, 0.2f);

    UIBagPop::UnlockNewBagSlot();
    bag_->ToItemPanel();
    EXPECT_EQ(Cells("ActiveItemGridContainer", "WeaponGridLocked"), 9);
    // The list holds three cards beyond the six of the unlocked cells, and gridIndex runs through
    // both groups without restarting: entry 3 has index 3.
    ASSERT_EQ(UIBagPop::ActiveItemContents().size(), 3u + 6u);
    EXPECT_EQ(UIBagPop::ActiveItemContents()[3].Get()->gridIndex, 3);
    EXPECT_EQ(UIBagPop::ActiveItemContents()[0].Get()->gridIndex, 0);
}

TEST_F(BagScreenTest, TabsShowOnePageAndTheCurrentTabDoesNotRedraw) {
    bag_->ToStatusPanel();
    EXPECT_TRUE(bag_->GetObject("StatusPage")->ActiveSelf());
    EXPECT_FALSE(bag_->GetObject("WeaponPage")->ActiveSelf());
    // The counter rises with each reset of the status cards, so an equal value after the second
    // call shows that the call returned without drawing.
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

TEST_F(BagScreenTest, StatusTextsAndOneIconPerKindOfPassiveItem) {
    RPlayer* hero = Hero();
    // The bonuses are set to zero so that the expected text does not depend on the weapon the run
    // starts with.
    hero->meleeWeapon->data.AttackRateUps = 0.0f;
    hero->meleeWeapon->data.DamageUps = 0.0f;
    hero->luckUps = 2.5f;
    // The repeated 30101 is the point of this list: three entries have to give two icons, with
    // counts 2 and 1.
    RPlayer::PassiveItemList() = {30101, 30102, 30101};
    bag_->ToStatusPanel();
    // A melee weapon without bonuses reads "0" on both lines.
    EXPECT_EQ(Text(bag_->statusText3), "00");
    const std::string basic = Text(bag_->basicText);
    // An ends-with test: "2.50\r\n" has six characters, so its last occurrence must start six
    // before the end. The luck bonus 2.5 is therefore the last line, written with two decimals.
    EXPECT_EQ(basic.rfind("2.50\r\n"), basic.size() - 6) << basic;
    ASSERT_EQ(UIBagPop::passiveItemDic().size(), 2u);
    EXPECT_EQ(UIBagPop::passiveItemDic()[30101].Get()->GetCount(), 2);
    EXPECT_EQ(UIBagPop::passiveItemDic()[30102].Get()->GetCount(), 1);
    EXPECT_EQ(UIBagPop::passiveItemDic()[30102].Get()->image.Get()->GetSprite(),
              Ruvan::RDataSaver::RItemDataDic().TryGet(30102)->Name);
    UIBagPop::ResetStatusCard();
    EXPECT_TRUE(UIBagPop::passiveItemDic().empty());
}

TEST_F(BagScreenTest, HoldingOrTappingACardOpensItsPopUpWhichClosesBackToTheBag) {
    // As the HUD's bag button leaves it: time stopped under the bag.
    Ruvan::RUnitManager::PauseTime();
    RPlayer::WeaponList().clear();
    RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(20200, true));
    RPlayer::ActiveItemList().clear();
    RPlayer::ActiveItemList().push_back(RItemManager::CreateActiveItem(10000));
    bag_->ToItemPanel();
    bag_->ToWeaponPanel();
    // ASSERT_NE needs a function returning void and leaves only this lambda when it fails; the
    // test itself goes on after a missing button.
    const auto press = [](engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        object->GetComponent<engine::Button>()->Press();
    };

    // A hold of a weapon card: the operation pop-up with its name and picture.
    engine::PointerEventData data;
    Ruvan::WeaponDrag* card = UIBagPop::WeaponContents()[0].Get();
    // Down, 25 frames and up make a hold. Time scale is 0 throughout, so the card has to measure
    // the hold without scaled game time.
    card->OnPointerDown(data);
    Frames(25);
    card->OnPointerUp(data);
    // No frame passes between the release and this check, so the pop-up must be open by the time
    // OnPointerUp returns.
    EXPECT_TRUE(IsShown(Name::UIItemOperationPop));
    Frames(30);
    auto* operation = RUIManager::GetUI<Ruvan::UIItemOperationPop>(Name::UIItemOperationPop);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->ItemName->GetText(), engine::Localization::GetTranslation("ITEM_NAME_SHORTSWORD"));
    EXPECT_EQ(operation->ItemImage->GetSprite(), "ShortSword");
    press(operation->GetObject("bt_Close"));
    // The pop-up needs frames to leave the screen, and these run while game time stands still, so
    // its closing cannot depend on scaled time.
    Frames(30);
    EXPECT_FALSE(IsShown(Name::UIItemOperationPop));
    EXPECT_TRUE(bag_->isOnScreen);
    // Closing a pop-up must not restart the clock while the bag below it is still open; only the
    // bag's own close does that, at the end of the test.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // The bag answers its buttons again.
    press(bag_->GetObject("ItemBtn"));
    EXPECT_EQ(bag_->currentPageIndex, 1);

    // A tap of an item card: the detail pop-up, the name tinted by rarity (Common is white).
    UIBagPop::ActiveItemContents()[0].Get()->OnPointerClick(data);
    EXPECT_TRUE(IsShown(Name::UIPassiveItemPop));
    Frames(30);
    auto* detail = RUIManager::GetUI<Ruvan::UIPassiveItemPop>(Name::UIPassiveItemPop);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->ItemName->GetText(), engine::Localization::GetTranslation("ITEM_NAME_BOMB"));
    EXPECT_EQ(detail->ItemName->GetColor(), engine::kWhite);
    EXPECT_EQ(detail->ItemDesc->GetText(), engine::Localization::GetTranslation("ITEM_DESC_BOMB"));
    EXPECT_EQ(detail->ItemImage->GetSprite(), "Bomb");
    press(detail->GetObject("bt_Close"));
    Frames(30);
    EXPECT_FALSE(IsShown(Name::UIPassiveItemPop));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    press(bag_->GetObject("WeaponBtn"));
    EXPECT_EQ(bag_->currentPageIndex, 0);

    // Closing the bag itself lets time run again.
    press(bag_->GetObject("bt_Close"));
    Frames(30);
    EXPECT_FALSE(bag_->isOnScreen);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace bag_screen_test
