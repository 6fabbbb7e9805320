/*
 * Runs the stores and the exchange rooms on a real run, without input or screens in between. The
 * store tests build a store with a chosen stock, point it at a pedestal by index and call its
 * purchase directly, then compare coins, stock, bag and tips. The room tests open the room's
 * prefab and let frames pass, because an exchange or sacrifice ends only after some time. Stock,
 * coins, bag and pending rewards are static and shared by all objects, so tests with several cases
 * reset them between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/assets/RAssetManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "screens/bag/UIBagPop.h"
#include "screens/tips/UIWarningTip.h"
#include "tests/units/battle/BattleFixture.h"
#include "units/events/ConversationChain.h"
#include "units/rooms/MysticSpringMap.h"
#include "units/rooms/PlatoCircleRoom.h"

namespace unit_test {
namespace {

using Ruvan::GoldCount;
using Ruvan::RItemManager;
using Ruvan::RPlayer;
using Ruvan::StoreManager;
using Pool = RItemManager::RItemPoolTypeEnum;
using UIName = Ruvan::RUIManager::UINameEnum;

// Chosen for how they are bought: a passive item needs no room, the two wands compete for the one
// ranged hand, the sword fills the bag, and the totem goes through its own pop-up.
constexpr int kIronHeart = 30001;  // a passive item
constexpr int kMagicWand = 20101;  // ranged
constexpr int kFlameWand = 20104;  // ranged
constexpr int kShortSword = 20200;
constexpr int kTotem = 40101;

// A run in the first store, with a store on show whose pedestals stand before the hero.
class StoreTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
    }

    // Builds a store showing the given stock, one entry per pedestal, 0 for an empty one. It
    // replaces the normal store's stock, whatever the run's set-up had drawn.
    StoreManager* MakeStore(std::vector<std::int32_t> stock) {
        Manager::SetCurrentScene(Manager::MapPrefabEnum::NorStoreMap);
        StoreManager::SetStoreItemList(Pool::NormalStore, &stock);
        engine::SceneObject* map = World().CreateObject("NorStoreMap");
        // Kept inactive until pedestals and price texts are attached, so that the store finds them
        // complete when it becomes active.
        map->SetActive(false);
        auto* store = map->AddComponent<StoreManager>();
        for (int i = 0; i < StoreManager::kSlotCount; ++i) {
            engine::SceneObject* pedestal = World().CreateObject("Pedestal");
            pedestal->GetTransform().SetParent(&map->GetTransform());
            // Three units apart: x is -3, 0 and 3 for the first three pedestals.
            pedestal->GetTransform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0.0f, 16.0f});
            store->ItemSlots.emplace_back(&pedestal->GetTransform(), *pedestal);
            engine::SceneObject* price = World().CreateObject("Price");
            store->ItemPrice.emplace_back(price->AddComponent<engine::TextMesh>());
        }
        map->SetActive(true);
        return store;
    }
    static int Stock(int slot) { return (*StoreManager::GetStoreItemList(Pool::NormalStore))[slot]; }
    // The warning tips on screen, by their text.
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        // Inactive tips are searched too, so isOnScreen decides what counts as shown.
        for (auto* tip : Manager::UIManager()->GetComponentsInChildren<Ruvan::UIWarningTip>(true))
            if (tip->isOnScreen && tip->Warning.Get() != nullptr) texts.push_back(tip->Warning->GetText());
        return texts;
    }
    // Leaves the bag exactly full. CheckWeaponCapacity is true while a cell is free: the first
    // loop takes weapons out until one is, the second adds swords until none is.
    static void FillBag() {
        while (!Ruvan::UIBagPop::CheckWeaponCapacity())
            RPlayer::WeaponList().pop_back();
        while (Ruvan::UIBagPop::CheckWeaponCapacity())
            RPlayer::WeaponList().push_back(RItemManager::CreateWeapon(kShortSword, true));
    }
};

// The same pedestal is tried with 14 coins and then with 15, so the limit itself is tested: the
// exact price is enough.
TEST_F(StoreTest, BuyingPaysAndHandsOverOrShowsWhyNot) {
    StoreManager* store = MakeStore({kIronHeart, kMagicWand, kFlameWand});
    const int price = store->GetItemPrice(kIronHeart);
    ASSERT_EQ(price, 15);

    // Too few coins: nothing changes but the tip.
    GoldCount::SetCoin(price - 1);
    store->SetActiveItemIndex(0);
    store->BuyItem();
    EXPECT_EQ(GoldCount::Coin(), price - 1);
    EXPECT_EQ(Stock(0), kIronHeart);
    EXPECT_EQ(Tips(),
              std::vector<std::string>{engine::Localization::GetTranslation("WARNING_NOT_ENOUGH_MONEY")});

    // Exactly the price: nothing left, the item taken, the pedestal empty.
    GoldCount::SetCoin(price);
    // Index 0 is still selected from the refused attempt, which must not have cleared it.
    store->BuyItem();
    EXPECT_EQ(GoldCount::Coin(), 0);
    EXPECT_EQ(Stock(0), 0);
    EXPECT_EQ(store->ItemModel(0), nullptr);
    EXPECT_EQ(Manager::PurchaseCount(), 1);
    EXPECT_TRUE(StoreManager::Purchased());
    EXPECT_NE(std::find(RPlayer::PassiveItemList().begin(), RPlayer::PassiveItemList().end(), kIronHeart),
              RPlayer::PassiveItemList().end());

    // Without an item in reach the button does nothing.
    store->SetActiveItemIndex(-1);
    // Plenty of coins, so that only the missing selection can stop the purchase.
    GoldCount::SetCoin(100);
    store->BuyItem();
    EXPECT_EQ(GoldCount::Coin(), 100);
}

// Both wands are ranged. The first finds the hand free and the second finds it taken by the first,
// so the same full bag lets one through and stops the other.
TEST_F(StoreTest, AWeaponNeedsAFreeHandOrBagCell) {
    StoreManager* store = MakeStore({kMagicWand, kFlameWand, kIronHeart});
    RPlayer* hero = Hero();
    FillBag();
    const std::size_t bag = RPlayer::WeaponList().size();
    GoldCount::SetCoin(100);

    // The ranged hand holds the placeholder: the wand goes into it, the full bag is untouched.
    ASSERT_EQ(hero->rangeWeapon->itemType, 20100);
    // Bought with the bag already full: a free hand has to be looked for before the bag is.
    store->SetActiveItemIndex(0);
    store->BuyItem();
    EXPECT_EQ(hero->rangeWeapon->itemType, kMagicWand);
    EXPECT_EQ(RPlayer::WeaponList().size(), bag);

    // Hand and bag full: refused.
    const int coins = GoldCount::Coin();
    store->SetActiveItemIndex(1);
    store->BuyItem();
    EXPECT_EQ(GoldCount::Coin(), coins);
    EXPECT_EQ(Stock(1), kFlameWand);
    EXPECT_EQ(Tips(), std::vector<std::string>{engine::Localization::GetTranslation("WARNING_NO_BAG_SPACE")});

    // A passive item is never refused for room.
    store->SetActiveItemIndex(2);
    store->BuyItem();
    EXPECT_EQ(Stock(2), 0);
}

// A purchase that needs a slot has two steps: BuyItem only opens the pop-up, and BuyCurrentItem
// pays once the pop-up's action is done. Things can change between the two, so the second step
// checks item and coins again.
TEST_F(StoreTest, SlotPurchasesArePaidOnlyOnceTheSlotActionSucceeds) {
    StoreManager* store = MakeStore({kTotem, StoreManager::kUnlockSlotItem, kIronHeart});
    FillBag();
    GoldCount::SetCoin(200);

    // A totem with a full bag opens the totem-slot pop-up and pays nothing yet.
    store->SetActiveItemIndex(0);
    store->BuyItem();
    EXPECT_TRUE(IsShown(UIName::UITotemSlotsPop));
    EXPECT_EQ(GoldCount::Coin(), 200);
    EXPECT_EQ(Stock(0), kTotem);

    // The pop-up's action succeeded on what the item pop-up showed: paid now.
    StoreManager::ItemType() = kTotem;
    // Read before paying, while the totem still lies there.
    const int totemPrice = store->GetItemPrice(kTotem);
    store->BuyCurrentItem();
    EXPECT_EQ(GoldCount::Coin(), 200 - totemPrice);
    EXPECT_EQ(Stock(0), 0);

    // The pedestal changed before paying: nothing is paid.
    store->SetActiveItemIndex(2);
    // The pop-up's item is the slot unlock but pedestal 2 holds the heart, so neither of them may
    // be sold.
    StoreManager::ItemType() = StoreManager::kUnlockSlotItem;
    const int before = GoldCount::Coin();
    store->BuyCurrentItem();
    EXPECT_EQ(GoldCount::Coin(), before);
    EXPECT_EQ(Stock(2), kIronHeart);

    // Coins spent meanwhile: nothing is paid either.
    store->SetActiveItemIndex(1);
    StoreManager::ItemType() = StoreManager::kUnlockSlotItem;
    // One coin short, with item and pedestal in agreement, so that the coins alone stop it.
    GoldCount::SetCoin(store->GetItemPrice(StoreManager::kUnlockSlotItem) - 1);
    store->BuyCurrentItem();
    EXPECT_EQ(Stock(1), StoreManager::kUnlockSlotItem);
}

// Prices are worked out from the hero's items at each call, not fixed when the store is stocked;
// the pedestals can therefore stay empty.
TEST_F(StoreTest, PricesFollowWhatTheHeroOwns) {
    StoreManager* store = MakeStore({0, 0, 0});
    const int table = 20;  // 30105's price in the table
    for (int owned = 0; owned < 3; ++owned) {
        SCOPED_TRACE(owned);
        // With 0, 1 and 2 owned the price is 20, 40 and 60.
        EXPECT_EQ(store->GetItemPrice(StoreManager::kUnlockSlotItem), table * (owned + 1));
        Hero()->ObtainAnItem(StoreManager::kUnlockSlotItem, false, false);
    }
    // 30101 follows 1, 2, 3, 5, 8 whatever its table price.
    for (int expected : {1, 2, 3, 5, 8}) {
        EXPECT_EQ(store->GetItemPrice(StoreManager::kBagCellItem), expected);
        // Added straight to the list, as the price counts the entries there: none owned costs 1,
        // four owned cost 8.
        RPlayer::PassiveItemList().push_back(StoreManager::kBagCellItem);
    }
    // A tower at full health costs the least to repair.
    EXPECT_EQ(store->GetItemPrice(StoreManager::kRepairTowerItem), 1);
}

// Choosing an item is no refresh: coins and the count of renewals stay as they were.
TEST_F(StoreTest, TheItemChoiceStocksItFlankedByHeartsAndKeepsItOutOfTheNextDraw) {
    StoreManager* store = MakeStore({kMagicWand, kFlameWand, kIronHeart});
    GoldCount::SetCoin(7);
    const int renews = Manager::RenewStoreCount();
    store->SpecifyItem(kShortSword);
    EXPECT_EQ(
        *StoreManager::GetStoreItemList(Pool::NormalStore),
        (std::vector<std::int32_t>{StoreManager::kChoiceFiller, kShortSword, StoreManager::kChoiceFiller}));
    EXPECT_EQ(GoldCount::Coin(), 7);
    EXPECT_EQ(Manager::RenewStoreCount(), renews);
    // Marks the item as just shown, which is what keeps it out of the draws below.
    EXPECT_EQ(StoreManager::GetShowedItemRound(Pool::NormalStore, kShortSword), 1);
    // The draw is random, so a single one without the sword would prove little.
    for (int draw = 0; draw < 30; ++draw) {
        store->CreateItemTypes();
        const std::vector<std::int32_t>& stock = *StoreManager::GetStoreItemList(Pool::NormalStore);
        ASSERT_EQ(std::count(stock.begin(), stock.end(), kShortSword), 0) << "draw " << draw;
        // Clears the stock for the next draw. The reference above must not be used after this.
        StoreManager::SetStoreItemList(Pool::NormalStore, nullptr);
    }
}

// A refresh costs 10 for each pedestal that still holds an item, so three items take 50 coins down
// to 20. It is free in a new run and again once two waves have started since the draw.
TEST_F(StoreTest, ARefreshSavesTheRunOnlyOutsideANewRun) {
    StoreManager* store = MakeStore({kMagicWand, kFlameWand, kIronHeart});
    GoldCount::SetCoin(50);
    // The first store before anything is bought: free, uncounted, unsaved.
    store->ResetItem();
    EXPECT_EQ(GoldCount::Coin(), 50);
    EXPECT_EQ(Manager::RenewStoreCount(), 0);
    EXPECT_FALSE(engine::Files::Exists(Manager::GetRunDataPath()));

    // Any later wave ends the new run, and with it the free refresh.
    Manager::ThisWaveNum() = 2;
    // Fetched after the first refresh, which has drawn a new stock, and counted before the second
    // one replaces it.
    const std::vector<std::int32_t>& stock = *StoreManager::GetStoreItemList(Pool::NormalStore);
    const int stocked =
        static_cast<int>(std::count_if(stock.begin(), stock.end(), [](int id) { return id > 0; }));
    store->ResetItem();
    EXPECT_EQ(GoldCount::Coin(), 50 - 10 * stocked);
    EXPECT_EQ(Manager::RenewStoreCount(), 1);
    EXPECT_TRUE(engine::Files::Exists(Manager::GetRunDataPath()));
    // Two wave starts since the draw: free.
    StoreManager::IncreaseRenewCounts();
    StoreManager::IncreaseRenewCounts();
    EXPECT_EQ(store->GetRefreshPrice(), 0);
}

// The chain of game events 50000, 50001, ... as the events stand.
TEST_F(StoreTest, TheShopkeeperOffersTheNextReadyConversation) {
    // The events done so far, and the conversation that must be offered then. The talk is new if
    // its event is ready but not done; otherwise the last one done is repeated.
    struct Case {
        const char* what;
        std::vector<int> done;
        int conversation;
        bool isNew;
    };
    // 50001 needs 50000 and level 1 beaten (20000); 50002 needs 50001 and level 2 (20001).
    const Case cases[] = {
        {"nothing done: the first, new (it needs nothing)", {}, 50000, true},
        {"first done, second not ready", {50000}, 50000, false},
        {"first done, second ready", {50000, 20000}, 50001, true},
        {"two done, third not ready", {50000, 20000, 50001}, 50001, false},
        {"all four done: the last replays", {50000, 20000, 50001, 20001, 50002, 20100, 50003}, 50003, false},
    };
    StoreManager* store = MakeStore({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Done events are kept in a file and in memory. Deleting the file and loading again clears
        // both, so that no case inherits events from the one before.
        engine::Files::Delete(Ruvan::GameEventManager::GetEventStatusPath());
        gameEvents_->Load();
        for (int id : c.done)
            gameEvents_->SetDone(id);
        store->UpdateNpcEvent();
        EXPECT_EQ(store->conversationId, c.conversation);
        EXPECT_EQ(store->hasNewTalk, c.isNew);
    }
    // A map outside the stores speaks as the normal store's shopkeeper.
    Manager::SetCurrentScene(Manager::MapPrefabEnum::RiversideMap);
    EXPECT_EQ(StoreManager::GetShopkeeperName(), "SAITE_HARE");
    EXPECT_EQ(StoreManager::GetShopkeeperAvatarName(), "Avatar_Shopkeeper");
    Manager::SetCurrentScene(Manager::MapPrefabEnum::KubiStoreMap);
    EXPECT_EQ(StoreManager::GetShopkeeperName(), "CHAR_NAME_KUBI");
    // A chain without any event opens its base.
    EXPECT_EQ(Ruvan::ConversationChain::Choose(990000).conversationId, 990000);
}

// --- the rooms -------------------------------------------------------------------------------------

class RoomsTest : public StoreTest {
  protected:
    // Opens a room from its real prefab, with the scene set first as in a run. Tests check the
    // returned component for null before using it.
    template <typename Room>
    Room* OpenRoom(const char* map, Manager::MapPrefabEnum scene) {
        Manager::SetCurrentScene(scene);
        const auto prefab = Ruvan::RAssetManager::LoadPrefab(map);
        EXPECT_NE(prefab, nullptr);
        engine::SceneObject* room = engine::Instantiate(*prefab, nullptr, false);
        return room->GetComponent<Room>();
    }
    // The cast drops a part of a frame, so the time can come out slightly short. The waits below
    // leave a margin for it.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt)); }
    // Only places the hero and sets the walking flag; no frame passes, so the caller decides when
    // the room looks at it.
    void Walk(const Vector3& to) {
        Hero()->GetObject().GetTransform().SetPosition(to);
        Hero()->unitState.isInWalking = true;
    }
};

// The pool is 35 plus the rarity, moved by one if the draw is below the luck's size times 0.4. For
// rarity 2 and luck 25 that limit is 10: a draw of 9.99 gives 38, and 10 stays at 37. Negative
// luck moves it down. The result stays within 35 and 39, and with luck 0 even a draw of 0 moves
// nothing.
TEST_F(RoomsTest, LuckMovesTheExchangePoolByTenInAHundredAtTwentyFive) {
    using Ruvan::PlatoCircleRoom;
    struct Case {
        int rarity;
        float luck;
        float draw;
        int pool;
    };
    const Case cases[] = {
        {2, 25.0f, 9.99f, 38}, {2, 25.0f, 10.0f, 37},  {2, -25.0f, 9.99f, 36}, {2, -25.0f, 10.0f, 37},
        {4, 100.0f, 0.0f, 39}, {0, -100.0f, 0.0f, 35}, {1, 0.0f, 0.0f, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rarity << " " << c.luck << " " << c.draw);
        EXPECT_EQ(PlatoCircleRoom::ExchangePool(c.rarity, c.luck, c.draw), c.pool);
    }
}

// The item given up counts as seen along with the rewards, so it cannot come back in the same
// visit.
TEST_F(RoomsTest, AnExchangeNeverGivesBackWhatThisVisitOfferedOrReceived) {
    auto* room = OpenRoom<Ruvan::PlatoCircleRoom>("PlatoCircleMap", Manager::MapPrefabEnum::PlatoCircleMap);
    ASSERT_NE(room, nullptr);
    std::vector<std::int32_t> seen{kMagicWand};
    // Pool 36 has seven items: after giving them all, the fallback comes.
    room->DoExchange(kMagicWand);
    // Long enough for the exchange to finish, give its first reward and free the hero.
    RunFor(3.0f);
    // The wand is one of the seven, which leaves six rewards. Each round checks one and asks for
    // the next, so the request in the sixth round finds the pool used up.
    for (int i = 0; i < 6; ++i) {
        const int reward = Ruvan::PlatoCircleRoom::ExchangedItemType();
        ASSERT_GT(reward, 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), reward), 0) << reward;
        seen.push_back(reward);
        room->CreateExchangedItem(36);
    }
    EXPECT_EQ(Ruvan::PlatoCircleRoom::ExchangedItemType(), Ruvan::PlatoCircleRoom::kFallbackItem);
    EXPECT_FALSE(RPlayer::isImmobile());
    EXPECT_TRUE(engine::Files::Exists(Manager::GetRunDataPath()));
}

// The pending reward is set before the room opens, since opening is when it is laid out again.
TEST_F(RoomsTest, AnUntakenRewardLiesThereAgainAndStandingStillOpensNothing) {
    Ruvan::MysticSpringMap::ExchangedItemType() = StoreManager::kBagCellItem;
    auto* spring =
        OpenRoom<Ruvan::MysticSpringMap>("MysticSpringMap", Manager::MapPrefabEnum::MysticSpringMap);
    ASSERT_NE(spring, nullptr);
    ASSERT_EQ(Ruvan::DropItemManager::ItemDic().size(), 1u);
    EXPECT_EQ(Ruvan::DropItemManager::ItemDic()[0].item->itemType, StoreManager::kBagCellItem);
    // Takes the reward off the ground without the hero; the spring then counts it as taken, as the
    // last check shows.
    Ruvan::DropItemManager::DestroyAllItem();

    // Beside the item slot with nothing on the ground: standing still opens nothing, walking does.
    Hero()->GetObject().GetTransform().SetPosition(spring->ItemSlot->GetPosition());
    // Same place as in the walking case, so the flag is the only difference.
    Hero()->unitState.isInWalking = false;
    Frames(3);
    EXPECT_FALSE(IsShown(UIName::UISelectItemPop));
    Walk(spring->ItemSlot->GetPosition());
    // Called directly in place of a frame, so that the flag just set is what the room sees.
    spring->Update();
    EXPECT_TRUE(IsShown(UIName::UISelectItemPop));
    EXPECT_EQ(Ruvan::MysticSpringMap::ExchangedItemType(), 0);  // taken
}

TEST_F(RoomsTest, ASacrificeThatComesToRestStillEndsAndFreesTheHero) {
    auto* spring =
        OpenRoom<Ruvan::MysticSpringMap>("MysticSpringMap", Manager::MapPrefabEnum::MysticSpringMap);
    ASSERT_NE(spring, nullptr);
    spring->DoSacrifice(kFlameWand);  // rare: two hearts
    EXPECT_TRUE(RPlayer::isImmobile());
    RunFor(1.1f);  // the dim fade
    ASSERT_NE(spring->SourceItem(), nullptr);
    // Caught on something above the water: it never falls below 0.
    spring->SourceItem()->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Still waiting after 2.5 s and finished after 5 s, so the limit lies between them. The hero
    // must not move until then and must be freed even though the item never reached the water.
    RunFor(2.5f);
    EXPECT_FALSE(spring->IsImpactEffectPlayed());
    EXPECT_TRUE(RPlayer::isImmobile());
    RunFor(2.5f);
    EXPECT_TRUE(spring->IsImpactEffectPlayed());
    EXPECT_FALSE(RPlayer::isImmobile());
    EXPECT_EQ(spring->SourceItem(), nullptr);
    EXPECT_TRUE(engine::Files::Exists(Manager::GetRunDataPath()));
}

TEST_F(RoomsTest, TheSpringRewardsByRarityAndRoom) {
    auto* spring =
        OpenRoom<Ruvan::MysticSpringMap>("MysticSpringMap", Manager::MapPrefabEnum::MysticSpringMap);
    ASSERT_NE(spring, nullptr);
    // The two counts are the hero's ring slots and weapon cells before the sacrifice. Four slots
    // and fifteen cells are full: one less still earns an extension, and at the limit hearts are
    // given, which leave no pending reward, hence 0.
    struct Case {
        int item;
        int ringSlots;
        int weaponCells;
        int reward;
    };
    const Case cases[] = {
        {20605, 4, 5, 0},                            // legendary, all ring slots: hearts
        {20605, 3, 5, StoreManager::kRingSlotItem},  // legendary: a ring slot
        {20108, 2, 14, StoreManager::kBagCellItem},  // epic: a bag cell
        {20108, 2, 15, 0},                           // epic, a full bag: hearts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Ruvan::DropItemManager::DestroyAllItem();
        // The third case leaves a bag cell pending; without this the fourth would read it where 0
        // is expected.
        Ruvan::MysticSpringMap::ExchangedItemType() = 0;
        Ruvan::UIBagPop::NumRingSlot() = c.ringSlots;
        Ruvan::UIBagPop::NumWeaponGrid() = c.weaponCells;
        spring->DoSacrifice(c.item);
        // Past the dim fade, after which the item exists and can be moved.
        RunFor(1.2f);
        // Into the water (an item without a template ends the sacrifice at once).
        if (engine::SceneObject* item = spring->SourceItem(); item != nullptr)
            item->GetTransform().SetPosition({0, -1, 22});
        // Shorter than the 2.5 s after which the resting item above was still waiting, so an item
        // moved below 0 ends the sacrifice by its fall and not by the time limit.
        RunFor(2.0f);
        EXPECT_EQ(Ruvan::MysticSpringMap::ExchangedItemType(), c.reward);
        EXPECT_FALSE(RPlayer::isImmobile());
    }
}

}  // namespace
}  // namespace unit_test
