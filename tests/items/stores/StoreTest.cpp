#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "npcs/tower/StoneTower.h"
#include "screens/tips/UIWarningTip.h"
#include "tests/units/manager/RegistryFixture.h"

namespace store_test {
namespace {

using Ruvan::StoreManager;
using Map = Ruvan::RUnitManager::MapPrefabEnum;
using Pool = Ruvan::RItemManager::RItemPoolTypeEnum;
using UIName = Ruvan::RUIManager::UINameEnum;

// A hero and a tower, and the store maps built under a scene panel as the unit manager builds them.
class StoreTest : public unit_test::RegistryFixture {
  protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        engine::SceneObject* panel = World().CreateObject("ScenePanel");
        Manager::ScenePanel() = engine::Ref<engine::Transform>(&panel->GetTransform(), *panel);
        ASSERT_NE(Manager::CreatePlayer(), nullptr);
        ASSERT_NE(Manager::CreateStoneTower(), nullptr);
        hero_ = Ruvan::RPlayer::Instance();
        engine::Random::Seed(7);
        log_.Clear();
    }
    StoreManager* Enter(Map store) {
        Manager::ChangeScene(store);
        return StoreManager::Instance();
    }
    static std::vector<int> Stock(Pool pool) { return *StoreManager::GetStoreItemList(pool); }
    static bool IsShown(UIName name) {
        const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
        return screen != nullptr && screen->isOnScreen;
    }
    static int Auras(StoreManager& store) {
        int count = 0;
        for (const auto& slot : store.ItemSlots)
            for (const engine::Transform* child : slot->GetTransform().Children())
                count += child->GetObject().GetComponent<engine::ParticleSystem>() != nullptr ? 1 : 0;
        return count;
    }

    Ruvan::RPlayer* hero_ = nullptr;
};

// The bag patch follows 1, 2, 3, 5, 8 by the copies owned; the discount and haggler rings come off
// after, never below 1; the tower's repair costs what the tower misses.
TEST_F(StoreTest, Prices) {
    StoreManager* store = Enter(Map::NorStoreMap);
    ASSERT_NE(store, nullptr);
    for (const int expected : {1, 2, 3, 5, 8}) {
        EXPECT_EQ(store->GetItemPrice(StoreManager::kBagPatch), expected);
        Ruvan::RPlayer::PassiveItemList().push_back(StoreManager::kBagPatch);
    }
    Ruvan::RPlayer::PassiveItemList() = {StoreManager::kBagPatch, StoreManager::kBagPatch};
    ASSERT_EQ(store->GetItemPrice(StoreManager::kBagPatch), 3);
    hero_->storeDiscount = -0.4f;
    for (int i = 0; i < 2; ++i)
        hero_->equipments[static_cast<std::size_t>(i)] =
            Ruvan::RItemManager::CreateWeapon(StoreManager::kHagglerRing, true);
    EXPECT_EQ(store->GetItemPrice(StoreManager::kBagPatch), 1);
    hero_->storeDiscount = 0.0f;
    hero_->equipments = {};

    Ruvan::StoneTower* tower = Manager::StoneTower().Get();
    EXPECT_EQ(store->GetItemPrice(StoreManager::kTowerRepair), 1);
    tower->SetHP(tower->GetMaxHP() - 7);
    EXPECT_EQ(store->GetItemPrice(StoreManager::kTowerRepair), 7);
    // Doubling by the copies owned, and the plain table price.
    Ruvan::RPlayer::PassiveItemList() = {StoreManager::kTowerStone, StoreManager::kTowerStone};
    EXPECT_EQ(store->GetItemPrice(StoreManager::kTowerStone), 40);
    EXPECT_EQ(store->GetItemPrice(20200), 10);
}

// The thief's store shows its stock without auras; the others with one per item.
TEST_F(StoreTest, TheKubiStoreShowsNoAuras) {
    StoreManager* normal = Enter(Map::NorStoreMap);
    const auto stocked = [](Pool pool) {
        const auto s = Stock(pool);
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](int id) { return id > 0; }));
    };
    EXPECT_EQ(stocked(Pool::NormalStore), 3);
    EXPECT_EQ(Auras(*normal), 3);
    StoreManager* kubi = Enter(Map::KubiStoreMap);
    EXPECT_EQ(kubi->GetCurrentPoolType(), Pool::KubiStore);
    EXPECT_EQ(stocked(Pool::KubiStore), 3);
    EXPECT_EQ(Auras(*kubi), 0);
}

// In the first store of a run the refresh is free until the first purchase and never saves; it
// then costs 10 a stocked pedestal and counts.
TEST_F(StoreTest, TheFirstStoresRefresh) {
    ASSERT_TRUE(Manager::IsNewRun());
    StoreManager* store = Enter(Map::NorStoreMap);
    Ruvan::GoldCount::SetCoin(50);
    EXPECT_EQ(store->GetRefreshPrice(), 0);
    store->ResetItem();
    EXPECT_EQ(Ruvan::GoldCount::Coin(), 50);
    EXPECT_EQ(Manager::RenewStoreCount(), 0);
    StoreManager::Purchased() = true;
    EXPECT_EQ(store->GetRefreshPrice(), 30);
    store->ResetItem();
    EXPECT_EQ(Ruvan::GoldCount::Coin(), 20);
    EXPECT_EQ(Manager::RenewStoreCount(), 1);
    // Too few coins: the warning, nothing changes.
    const auto before = Stock(Pool::NormalStore);
    store->ResetItem();
    EXPECT_EQ(Ruvan::GoldCount::Coin(), 20);
    EXPECT_EQ(Stock(Pool::NormalStore), before);
    const auto tips = Manager::UIManager()->GetComponentsInChildren<Ruvan::UIWarningTip>(true);
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [](const Ruvan::UIWarningTip* tip) {
        return tip->isOnScreen && tip->Warning->GetText() == "Not enough coins!";
    }));
    EXPECT_FALSE(engine::Files::Exists(Manager::GetRunDataPath()));
}

// A stock drawn before wave 2 costs 10 a stocked pedestal after wave 2 starts and nothing after
// wave 3; a visit shows the stock kept.
TEST_F(StoreTest, TheRefreshPriceFollowsTheWaves) {
    Manager::ThisWaveNum() = 1;
    StoreManager* store = Enter(Map::FireStoreMap);
    EXPECT_TRUE(engine::Files::Exists(Manager::GetRunDataPath()));
    const auto drawn = Stock(Pool::FireStore);
    EXPECT_EQ(store->GetRefreshPrice(), 30);
    StoreManager::IncreaseRenewCounts();
    store = Enter(Map::FireStoreMap);
    EXPECT_EQ(Stock(Pool::FireStore), drawn);
    EXPECT_EQ(store->GetRefreshPrice(), 30);
    const std::vector<int> oneLeft{drawn[0], 0, 0};
    StoreManager::SetStoreItemList(Pool::FireStore, &oneLeft);
    EXPECT_EQ(store->GetRefreshPrice(), 10);
    StoreManager::IncreaseRenewCounts();
    EXPECT_EQ(store->GetRefreshPrice(), 0);
    EXPECT_EQ(StoreManager::GetRefreshPrice(Pool::IceStore), 30) << "a pool never visited";
}

// An item shown in one draw is never in the next; its age grows with each draw and is forgotten
// after five.
TEST_F(StoreTest, AgesDampTheDraws) {
    Manager::ThisLevelNum() = 2;
    StoreManager* store = Enter(Map::NorStoreMap);
    std::vector<int> previous = Stock(Pool::NormalStore);
    const int first = previous[0];
    EXPECT_EQ(StoreManager::GetShowedItemRound(Pool::NormalStore, first), 1);
    for (int draw = 2; draw <= 7; ++draw) {
        store->ReloadAllItem();
        const std::vector<int> now = Stock(Pool::NormalStore);
        for (const int id : now)
            EXPECT_EQ(std::count(previous.begin(), previous.end(), id), 0) << id << " in draw " << draw;
        const bool again = std::count(now.begin(), now.end(), first) > 0;
        if (!again) {
            EXPECT_EQ(StoreManager::GetShowedItemRound(Pool::NormalStore, first), draw <= 5 ? draw : 0);
        }
        previous = now;
        if (again) break;
    }
}

// Bought out, a store refreshes itself (free) 0.6 s later; a pool with nothing left stops trying.
TEST_F(StoreTest, AnEmptyStoreRefreshesItself) {
    StoreManager* store = Enter(Map::NorStoreMap);
    StoreManager::SetStoreItemList(Pool::NormalStore, nullptr);
    for (int i = 0; i < 30; ++i)
        Runtime().Step(0.02f);
    EXPECT_GT(store->GetEmptyTimer(), 0.0f);
    for (int i = 0; i < 2; ++i)
        Runtime().Step(0.02f);
    const auto s = Stock(Pool::NormalStore);
    EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](int id) { return id > 0; }));
}

// The item pop-up opens for the pedestal in reach only while the hero walks.
TEST_F(StoreTest, TheItemPopUpOpensWhileTheHeroWalks) {
    // The hero's walking flag is the test's: the unit manager does not step the hero.
    Manager::Instance()->SetEnabled(false);
    StoreManager* store = Enter(Map::NorStoreMap);
    Runtime().Step(0.02f);
    engine::SceneObject* model = store->GetItemModel(1);
    ASSERT_NE(model, nullptr);
    const engine::Vector3 at = model->GetTransform().GetPosition();
    hero_->GetObject().GetTransform().SetPosition({at.x, 0.0f, at.z - 1.0f});
    hero_->unitState.isInWalking = false;
    Runtime().Step(0.02f);
    EXPECT_EQ(store->GetActiveItemIndex(), 1);
    EXPECT_FALSE(IsShown(UIName::UIStoreItemPop));
    hero_->unitState.isInWalking = true;
    Runtime().Step(0.02f);
    EXPECT_TRUE(IsShown(UIName::UIStoreItemPop));
    EXPECT_EQ(StoreManager::ItemType(), Stock(Pool::NormalStore)[1]);
    EXPECT_EQ(StoreManager::ItemCost(), std::to_string(store->GetItemPrice(StoreManager::ItemType())));
    hero_->GetObject().GetTransform().SetPosition({0, 0, 3});
    Runtime().Step(0.02f);
    EXPECT_EQ(store->GetActiveItemIndex(), -1);
    for (int i = 0; i < 20; ++i)
        Runtime().Step(0.02f);
    EXPECT_FALSE(IsShown(UIName::UIStoreItemPop));
}

}  // namespace
}  // namespace store_test
