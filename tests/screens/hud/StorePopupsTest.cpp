#include <gtest/gtest.h>

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "items/stores/StoreManager.h"
#include "screens/conversation/UIConversation.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/store/UIStorePurchaseItem.h"
#include "screens/store/UIStoreShopkeeper.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::RUIManager;
using Ruvan::StoreManager;

class StorePopupsTest : public hud_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
    }
};

// The item pop-up shows the store's item in reach, its name in the rarity's colour and its kind's
// icon at the icon's own size, grows with the effect text, and its button buys through the store,
// bound once however often it shows.
TEST_F(StorePopupsTest, TheItemPopupShowsTheItemAndBuysThroughTheStore) {
    StoreManager::ItemType() = 20701;  // a ring
    StoreManager::ItemName() = "Ring";
    StoreManager::ItemRarity() = 2;
    StoreManager::ItemCost() = "30";
    StoreManager::ItemEffect() = "First line\nSecond line\nThird line";
    RUIManager::OpenUI(Name::UIStoreItemPop);
    RUIManager::CloseUI(Name::UIStoreItemPop);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    auto* pop = RUIManager::GetUI<Ruvan::UIStorePurchaseItem>(Name::UIStoreItemPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->ItemCost->GetText(), "30");
    EXPECT_EQ(pop->ItemName->GetColor(), engine::Color(0, 1, 1, 1));
    EXPECT_EQ(pop->ItemTypeImage->GetSprite(), "ring_icon");
    EXPECT_EQ(pop->ItemTypeImage->GetRectTransform().GetSizeDelta(),
              engine::Vector2(60, 60));  // the sprite's size
    EXPECT_FLOAT_EQ(pop->panel->GetSizeDelta().y,
                    pop->ItemEffect->GetPreferredHeight() + Ruvan::UIStorePurchaseItem::kPanelBaseHeight);
    EXPECT_FLOAT_EQ(pop->ItemEffect->GetPreferredHeight(), 3 * engine::TextLayout::LineHeight(30.0f));
    EXPECT_EQ(pop->ItemBuyButt->OnClick().Count(), 1u);
    pop->ItemBuyButt->OnClick().Invoke();  // the store's purchase
}

// The refresh price reads "FREE" in light green at 0, the number in white otherwise; the chat
// marks its conversation done at once, hides the new-talk mark and opens the conversation.
TEST_F(StorePopupsTest, TheShopkeeperOffersRefreshAndChat) {
    StoreManager::hasNewTalk() = true;
    StoreManager::conversationId() = 10012;
    RUIManager::OpenUI(Name::UIStoreShopPop);
    auto* pop = RUIManager::GetUI<Ruvan::UIStoreShopkeeper>(Name::UIStoreShopPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->_imgAlertMark->IsEnabled());
    EXPECT_EQ(pop->_TextResetPrice->GetText(), engine::Localization::GetTranslation("FREE"));
    EXPECT_EQ(pop->_TextResetPrice->GetColor(), engine::Color(155.0f / 256, 217.0f / 256, 0.25f, 1));
    EXPECT_TRUE(Ruvan::UIGamingPage::Instance()->_buttonReset->ActiveSelf());
    pop->OnResetStore(30);
    EXPECT_EQ(pop->_TextResetPrice->GetText(), "30");
    EXPECT_EQ(pop->_TextResetPrice->GetColor(), engine::kWhite);

    ASSERT_FALSE(gameEvents_->IsDone(10012));
    pop->_btnChat->OnClick().Invoke();
    EXPECT_TRUE(gameEvents_->IsDone(10012));
    EXPECT_FALSE(StoreManager::hasNewTalk());
    EXPECT_EQ(Ruvan::UIConversation::CONVERSATION_ID(), 10012);
    auto* conversation = RUIManager::GetUI<Ruvan::UIConversation>(Name::UIConversation);
    ASSERT_NE(conversation, nullptr);
    EXPECT_TRUE(conversation->isOnScreen);
    Frames(50);
    EXPECT_FALSE(pop->isOnScreen);
    EXPECT_FALSE(Ruvan::UIGamingPage::Instance()->_buttonReset->ActiveSelf());
}

}  // namespace
