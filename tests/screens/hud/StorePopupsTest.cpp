#include <gtest/gtest.h>

#include <algorithm>
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"

#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "screens/conversation/UIConversation.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/store/UIStorePurchaseItem.h"
#include "screens/store/UIStoreShopkeeper.h"
#include "tests/screens/hud/HudFixture.h"

namespace {

using Name = Ruvan::RUIManager::UINameEnum;
using Ruvan::RPlayer;
using Ruvan::RUIManager;
using Ruvan::StoreManager;

// A run in the first store with its store on show: three pedestals, one price text each.
class StorePopupsTest : public hud_test::HudFixture {
  protected:
    using Pool = Ruvan::RItemManager::RItemPoolTypeEnum;

    void SetUp() override {
        HudFixture::SetUp();
        SetUpRun();
    }
    StoreManager* MakeStore(std::vector<std::int32_t> stock) {
        Manager::SetCurrentScene(Manager::MapPrefabEnum::NorStoreMap);
        StoreManager::SetStoreItemList(Pool::NormalStore, &stock);
        engine::SceneObject* map = World().CreateObject("NorStoreMap");
        map->SetActive(false);
        auto* store = map->AddComponent<StoreManager>();
        for (int i = 0; i < StoreManager::kSlotCount; ++i) {
            engine::SceneObject* pedestal = World().CreateObject("Pedestal", &map->GetTransform());
            pedestal->GetTransform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0.0f, 16.0f});
            store->ItemSlots.emplace_back(&pedestal->GetTransform(), *pedestal);
            store->ItemPrice.emplace_back(World().CreateObject("Price")->AddComponent<engine::TextMesh>());
        }
        map->SetActive(true);
        Frames(1);  // the store on show from its first run
        return store;
    }
};

// The item pop-up shows the store's item in reach, its name in the rarity's colour and its kind's
// icon at the icon's own size, and grows with the effect text.
TEST_F(StorePopupsTest, TheItemPopupShowsTheItemInReach) {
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
}

// Its buy button buys the item in reach through the store, bound once however often it shows.
TEST_F(StorePopupsTest, BuyingThroughTheItemPopupsButton) {
    constexpr int kIronHeart = 30001;
    StoreManager* store = MakeStore({kIronHeart, 0, 0});
    store->SetActiveItemIndex(0);
    Ruvan::GoldCount::SetCoin(store->GetItemPrice(kIronHeart) + 5);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    RUIManager::CloseUI(Name::UIStoreItemPop);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    auto* pop = RUIManager::GetUI<Ruvan::UIStorePurchaseItem>(Name::UIStoreItemPop);
    ASSERT_NE(pop, nullptr);
    ASSERT_EQ(pop->ItemBuyButt->OnClick().Count(), 1u);
    pop->ItemBuyButt->OnClick().Invoke();
    EXPECT_EQ(Ruvan::GoldCount::Coin(), 5);
    EXPECT_EQ((*StoreManager::GetStoreItemList(Pool::NormalStore))[0], 0);
    EXPECT_NE(std::find(RPlayer::PassiveItemList().begin(), RPlayer::PassiveItemList().end(), kIronHeart),
              RPlayer::PassiveItemList().end());
}

// The refresh price reads "FREE" in light green at 0, the number in white otherwise; the chat
// marks its conversation done at once, hides the new-talk mark and opens the conversation.
TEST_F(StorePopupsTest, TheShopkeeperOffersRefreshAndChat) {
    StoreManager* store = MakeStore({0, 0, 0});
    store->hasNewTalk = true;
    store->conversationId = 10012;
    RUIManager::OpenUI(Name::UIStoreShopPop);
    auto* pop = RUIManager::GetUI<Ruvan::UIStoreShopkeeper>(Name::UIStoreShopPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->_imgAlertMark->IsEnabled());
    EXPECT_EQ(pop->_TextResetPrice->GetText(), engine::Localization::GetTranslation("FREE"));
    EXPECT_EQ(pop->_TextResetPrice->GetColor(), engine::Color(155.0f / 256, 217.0f / 256, 0.25f, 1));
    EXPECT_TRUE(Ruvan::UIGamingPage::Instance()->_buttonReset->ActiveSelf());
    // A refresh stocks the empty pedestals again.
    pop->_btnReset->OnClick().Invoke();
    EXPECT_NE((*StoreManager::GetStoreItemList(Pool::NormalStore))[0], 0);
    pop->OnResetStore(30);
    EXPECT_EQ(pop->_TextResetPrice->GetText(), "30");
    EXPECT_EQ(pop->_TextResetPrice->GetColor(), engine::kWhite);

    ASSERT_FALSE(gameEvents_->IsDone(10012));
    pop->_btnChat->OnClick().Invoke();
    EXPECT_TRUE(gameEvents_->IsDone(10012));
    EXPECT_FALSE(store->hasNewTalk);
    EXPECT_EQ(Ruvan::UIConversation::CONVERSATION_ID(), 10012);
    auto* conversation = RUIManager::GetUI<Ruvan::UIConversation>(Name::UIConversation);
    ASSERT_NE(conversation, nullptr);
    EXPECT_TRUE(conversation->isOnScreen);
    Frames(50);
    EXPECT_FALSE(pop->isOnScreen);
    EXPECT_FALSE(Ruvan::UIGamingPage::Instance()->_buttonReset->ActiveSelf());
}

}  // namespace
