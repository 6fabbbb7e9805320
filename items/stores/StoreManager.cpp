#include "items/stores/StoreManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RItemDataData.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "items/stores/ItemEffectText.h"
#include "npcs/tower/StoneTower.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingPage.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {
namespace {

using UIName = RUIManager::UINameEnum;
using PoolType = StoreManager::PoolType;

struct State {
    // run: the store on show and the details of the item in reach
    engine::Ref<StoreManager> Instance;
    std::string ItemCost, ItemName, ItemDesc, ItemEffect, ItemImageName;
    std::int32_t ItemRarity = 0;
    std::int32_t ItemType = 0;
    // run: ResetStore at a run's end
    bool Purchased = false;
    std::map<PoolType, std::vector<std::int32_t>> _storeData;
    std::map<PoolType, std::map<std::int32_t, std::int32_t>> _showedList;
    std::map<PoolType, std::int32_t> _renewCounts;
};
RManagerState<State> state("StoreManager");

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsOnScreen(UIName name) {
    const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

// Closing by name acts only on a screen that shows, so a store's every-frame close leaves the
// screens it did not open alone.
void CloseIfShown(UIName name) {
    if (IsOnScreen(name)) RUIManager::CloseUI(name);
}

const char* AuraOf(std::int32_t rarity) {
    switch (static_cast<RItemManager::RItemRarityEnum>(rarity)) {
        case RItemManager::RItemRarityEnum::Rare:
            return StoreManager::kAuraRare;
        case RItemManager::RItemRarityEnum::Epic:
            return StoreManager::kAuraEpic;
        case RItemManager::RItemRarityEnum::Legendary:
            return StoreManager::kAuraLegendary;
        default:
            return StoreManager::kAuraCommon;
    }
}

engine::Color PriceColorOf(std::int32_t rarity) {
    switch (static_cast<RItemManager::RItemRarityEnum>(rarity)) {
        case RItemManager::RItemRarityEnum::Rare:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        case RItemManager::RItemRarityEnum::Epic:
            return {1.0f, 0.0f, 1.0f, 1.0f};
        case RItemManager::RItemRarityEnum::Legendary:
            return {1.0f, 1.0f, 0.0f, 1.0f};
        default:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

engine::Color SpawnColorOf(std::int32_t rarity) {
    switch (static_cast<RItemManager::RItemRarityEnum>(rarity)) {
        case RItemManager::RItemRarityEnum::Rare:
            return {0.25f, 0.75f, 1.0f, 0.6f};
        case RItemManager::RItemRarityEnum::Epic:
            return {0.65f, 0.0f, 1.0f, 0.6f};
        case RItemManager::RItemRarityEnum::Legendary:
            return {1.0f, 0.72f, 0.0f, 0.6f};
        default:
            return {1.0f, 1.0f, 1.0f, 0.6f};
    }
}

// The n-th term (from 0) of 1, 2, 3, 5, 8, ...
float GrowingTerm(std::int32_t n) {
    float a = 1.0f;
    float b = 2.0f;
    for (std::int32_t i = 0; i < n; ++i) {
        const float next = a + b;
        a = b;
        b = next;
    }
    return a;
}

void DoTutorialOnce(std::int32_t eid) {
    GameEventManager* events = GameEventManager::Instance();
    if (events == nullptr || events->IsDone(eid)) return;
    events->SetDone(eid);
    events->Save();
    RTimerManager::AddTimer(StoreManager::kTutorialDelay, [eid] {
        if (GameEventManager* e = GameEventManager::Instance(); e != nullptr) e->DoTutorial(eid);
    });
}

std::int32_t RarityOf(std::int32_t itemType) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    return row != nullptr ? row->Rarity : 0;
}

}  // namespace

// --- the store pools ----------------------------------------------------------------------------------

StoreManager::PoolType StoreManager::GetPoolType(Map scene) {
    const auto id = static_cast<std::int32_t>(scene);
    if (id >= static_cast<std::int32_t>(Map::FireStoreMap) &&
        id <= static_cast<std::int32_t>(Map::PlatoStoreMap))
        return static_cast<PoolType>(id - 71);
    return PoolType::NormalStore;
}

const std::vector<std::int32_t>* StoreManager::GetStoreItemList(PoolType poolType) {
    const auto it = state->_storeData.find(poolType);
    return it != state->_storeData.end() ? &it->second : nullptr;
}

void StoreManager::SetStoreItemList(PoolType poolType, const std::vector<std::int32_t>* itemArray) {
    std::vector<std::int32_t>& list = state->_storeData[poolType];
    list.assign(kNumSlots, 0);
    if (itemArray == nullptr) return;
    const std::size_t n = std::min<std::size_t>(kNumSlots, itemArray->size());
    std::copy_n(itemArray->begin(), n, list.begin());
}

std::int32_t StoreManager::GetRenewCount(PoolType poolType) {
    const auto it = state->_renewCounts.find(poolType);
    return it != state->_renewCounts.end() ? it->second : 0;
}

void StoreManager::SetRenewCount(PoolType poolType, std::int32_t v) {
    state->_renewCounts[poolType] = v;
}

void StoreManager::IncreaseRenewCounts() {
    for (auto& [pool, count] : state->_renewCounts)
        ++count;
}

void StoreManager::ResetStore() {
    for (auto& [pool, list] : state->_storeData)
        std::fill(list.begin(), list.end(), 0);
    state->_renewCounts.clear();
    for (auto& [pool, shown] : state->_showedList)
        shown.clear();
    state->Purchased = false;
}

std::int32_t StoreManager::GetRefreshPrice(PoolType poolType) {
    if (RUnitManager::IsNewRun() && !state->Purchased) return 0;
    const auto counter = state->_renewCounts.find(poolType);
    if (counter == state->_renewCounts.end()) return kRefreshPriceNoCounter;
    if (counter->second > 1) return 0;
    const std::vector<std::int32_t>* list = GetStoreItemList(poolType);
    if (list == nullptr) return 0;
    const auto stocked = std::count_if(list->begin(), list->end(), [](std::int32_t id) { return id > 0; });
    return kRefreshPricePerItem * static_cast<std::int32_t>(stocked);
}

std::int32_t StoreManager::GetShowedItemRound(PoolType poolType, std::int32_t itemID) {
    const auto pool = state->_showedList.find(poolType);
    if (pool == state->_showedList.end()) return 0;
    const auto it = pool->second.find(itemID);
    return it != pool->second.end() ? it->second : 0;
}

void StoreManager::AddToShowedList(PoolType poolType, std::int32_t itemID) {
    state->_showedList[poolType][itemID] = 0;
}

void StoreManager::UpdateShowedList(PoolType poolType) {
    std::map<std::int32_t, std::int32_t>& shown = state->_showedList[poolType];
    for (auto it = shown.begin(); it != shown.end();) {
        if (++it->second > kMaxShowedRound) {
            it = shown.erase(it);
        } else {
            ++it;
        }
    }
}

std::string StoreManager::GetItemEffectString2(const RItemDataData& row) {
    return ItemEffectText::Build(row);
}

// --- the store on show ----------------------------------------------------------------------------------

StoreManager* StoreManager::Instance() {
    return state->Instance.Get();
}
std::string& StoreManager::ItemCost() {
    return state->ItemCost;
}
std::string& StoreManager::ItemName() {
    return state->ItemName;
}
std::string& StoreManager::ItemDesc() {
    return state->ItemDesc;
}
std::string& StoreManager::ItemEffect() {
    return state->ItemEffect;
}
std::string& StoreManager::ItemImageName() {
    return state->ItemImageName;
}
std::int32_t& StoreManager::ItemRarity() {
    return state->ItemRarity;
}
std::int32_t& StoreManager::ItemType() {
    return state->ItemType;
}
bool& StoreManager::Purchased() {
    return state->Purchased;
}

void StoreManager::Start() {
    state->Instance = this;
}

void StoreManager::OnEnable() {
    // Registered before the map's other objects start, so the free-refresh sign reads this store.
    state->Instance = this;
    _currentPoolType = GetPoolType(RUnitManager::CurrentScene());
    _autoRefreshStopped = false;
    if (GetStoreItemList(_currentPoolType) == nullptr) SetStoreItemList(_currentPoolType, nullptr);
    if (!state->_renewCounts.contains(_currentPoolType)) SetRenewCount(_currentPoolType, 0);
    const std::vector<std::int32_t>& list = *GetStoreItemList(_currentPoolType);
    if (std::any_of(list.begin(), list.end(), [](std::int32_t id) { return id > 0; })) {
        CreateItems();
    } else {
        ReloadAllItem();
    }
    UpdateRenewIcon();
    UpdateNpcEvent();
    _emptyTimer = 0.0f;
    if (!RUnitManager::IsNewRun() && !RUnitManager::isLoadRun()) RUnitManager::SaveRunData();
    RUnitManager::isLoadRun() = false;
    if (!UIBagPop::CheckWeaponCapacity()) DoTutorialOnce(kTutorialSellItems);
    if (GetRefreshPrice() == 0 && (RUnitManager::ThisLevelNum() > 1 || RUnitManager::ThisWaveNum() >= 2))
        DoTutorialOnce(kTutorialFreeRenew);
}

void StoreManager::OnDestroy() {
    if (state->Instance.Get() == this) state->Instance.Reset();
}

engine::SceneObject* StoreManager::GetItemModel(std::int32_t index) const {
    if (index < 0 || index >= kNumSlots) return nullptr;
    return _itemArray[static_cast<std::size_t>(index)].Get();
}

std::int32_t StoreManager::GetItemPrice(std::int32_t itemType) const {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    if (row == nullptr) return 1;
    const RPlayer* hero = RPlayer::Instance();
    const std::int32_t n = hero != nullptr ? hero->GetOwnedItemCount(itemType) : 0;
    float p = static_cast<float>(row->Price);
    switch (itemType) {
        case kTowerRepair: {
            p = 0.0f;
            if (Ruvan::StoneTower* tower = RUnitManager::StoneTower().Get(); tower != nullptr)
                p = tower->GetMaxHP() - tower->GetHP();
            break;
        }
        case kTowerStone:
        case kRingCase:
            p = static_cast<float>(row->Price) * std::exp2(static_cast<float>(n));
            break;
        case kBagPatch:
            p = GrowingTerm(n);
            break;
        case kTradeBook:
            p = static_cast<float>(row->Price) * static_cast<float>(n + 1);
            break;
        default:
            break;
    }
    const float d = hero != nullptr ? hero->storeDiscount : 0.0f;
    const float e = hero != nullptr ? static_cast<float>(hero->CheckEquipment(kHagglerRing)) : 0.0f;
    // Halves go to the even integer (the default rounding mode).
    const float price = std::nearbyint(p * (1.0f + d) - e);
    return std::max(1, static_cast<std::int32_t>(price));
}

void StoreManager::CleanItemSlot(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(ItemSlots.size())) return;
    engine::SceneObject* slot = ItemSlots[static_cast<std::size_t>(index)].Get();
    if (slot == nullptr) return;
    const std::vector<engine::Transform*> children = slot->GetTransform().Children();
    for (engine::Transform* child : children) {
        if (auto* particle = child->GetObject().GetComponent<engine::ParticleSystem>(); particle != nullptr) {
            RRenderUtils::DespawnParticle(particle);
        } else {
            engine::Destroy(&child->GetObject());
        }
    }
}

void StoreManager::ReloadAllItem() {
    std::vector<std::int32_t>& list = state->_storeData[_currentPoolType];
    list.resize(kNumSlots, 0);
    for (std::size_t i = 0; i < _itemArray.size(); ++i) {
        if (engine::SceneObject* model = _itemArray[i].Get(); model != nullptr) {
            engine::Destroy(model);
            _itemArray[i].Reset();
            list[i] = 0;
        }
    }
    // A kept stock whose models were never made here is drawn anew as well.
    std::fill(list.begin(), list.end(), 0);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ItemSlots.size()); ++i)
        CleanItemSlot(i);
    if (auto it = state->_renewCounts.find(_currentPoolType); it != state->_renewCounts.end()) it->second = 0;
    CreateItemTypes();
    CreateItems();
    for (const std::int32_t id : state->_storeData[_currentPoolType])
        if (id > 0) AddToShowedList(_currentPoolType, id);
    UpdateShowedList(_currentPoolType);
}

void StoreManager::CreateItemTypes() {
    std::vector<RItemManager::PoolItem> items;
    RItemManager::CreateRuntimeItemPool(_currentPoolType, items);
    for (RItemManager::PoolItem& entry : items) {
        const std::int32_t r = GetShowedItemRound(_currentPoolType, entry.id);
        if (r < 1) continue;
        const float keep = std::min(static_cast<float>(r - 1) * 0.2f, 1.0f);
        entry.weight = static_cast<std::int32_t>(std::floor(keep * static_cast<float>(entry.weight)));
    }
    std::vector<std::int32_t>& list = state->_storeData[_currentPoolType];
    list.resize(kNumSlots, 0);
    for (std::int32_t slot = 0; slot < kNumSlots; ++slot) {
        std::int32_t sum = 0;
        for (const RItemManager::PoolItem& entry : items)
            sum += entry.weight;
        if (sum <= 0) continue;
        const std::int32_t r = engine::Random::Range(0, sum);
        std::int32_t running = 0;
        for (auto it = items.begin(); it != items.end(); ++it) {
            running += it->weight;
            if (running > r) {
                list[static_cast<std::size_t>(slot)] = it->id;
                items.erase(it);
                break;
            }
        }
    }
}

void StoreManager::CreateItems() {
    const std::vector<std::int32_t>& list = state->_storeData[_currentPoolType];
    for (std::size_t i = 0; i < static_cast<std::size_t>(kNumSlots); ++i) {
        engine::TextMesh* price = i < ItemPrice.size() ? ItemPrice[i].Get() : nullptr;
        const std::int32_t id = i < list.size() ? list[i] : 0;
        const RItemDataData* row = id > 0 ? RDataSaver::RItemDataDic().TryGet(id) : nullptr;
        if (row == nullptr) {
            // An id without a row (from a saved run) shows as an empty pedestal.
            if (id > 0) engine::Log::Warning(engine::Format("StoreManager: no item {0} to show", id));
            if (price != nullptr) price->SetText("");
            continue;
        }
        engine::SceneObject* slot = i < ItemSlots.size() ? ItemSlots[i].Get() : nullptr;
        if (slot != nullptr) {
            if (const auto prefab = RAssetManager::LoadPrefab(row->Name); prefab != nullptr) {
                engine::SceneObject* model = engine::Instantiate(*prefab, &slot->GetTransform(), false);
                model->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                RItemManager::NormalizeItemSize(id, model->GetTransform(),
                                                slot->GetTransform().GetLocalScale().x);
                _itemArray[i] = model;
            }
        }
        if (price != nullptr) price->SetText(std::to_string(GetItemPrice(id)));
        if (_currentPoolType == PoolType::KubiStore) continue;
        if (slot != nullptr)
            if (engine::ParticleSystem* aura =
                    RRenderUtils::SpawnParticle(AuraOf(row->Rarity), false, &slot->GetTransform());
                aura != nullptr)
                aura->GetTransform().Rotate({-90.0f, 0.0f, 0.0f});
        if (price != nullptr) price->SetColor(PriceColorOf(row->Rarity));
    }
}

void StoreManager::UpdateRenewIcon() {
    const bool free = GetRefreshPrice() == 0;
    if (engine::SceneObject* keeper = ShopKeeper.Get(); keeper != nullptr)
        if (engine::Transform* icon = keeper->GetTransform().Find(kRenewIconName); icon != nullptr)
            icon->GetObject().SetActive(free);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->SetRefreshIconVisible(free);
}

bool StoreManager::ShopWarning() {
    if (GoldCount::Coin() >= GetRefreshPrice()) return true;
    RUIManager::OpenATips(UIName::UIWarningTip, engine::Localization::GetTranslation(kNotEnoughMoney),
                          engine::Vector2(0.0f, 0.0f));
    return false;
}

void StoreManager::ResetItem() {
    if (ShopWarning()) {
        const bool firstFree = RUnitManager::IsNewRun() && !state->Purchased;
        GoldCount::SetCoin(GoldCount::Coin() - GetRefreshPrice());
        if (!firstFree) ++RUnitManager::RenewStoreCount();
        ReloadAllItem();
        const std::vector<std::int32_t>& list = state->_storeData[_currentPoolType];
        for (std::size_t i = 0; i < ItemSlots.size() && i < static_cast<std::size_t>(kNumSlots); ++i) {
            engine::SceneObject* slot = ItemSlots[i].Get();
            if (slot == nullptr) continue;
            engine::ParticleSystem* spawn =
                RRenderUtils::SpawnParticle(kSpawnEffect, true, &slot->GetTransform());
            RRenderUtils::SetColor(spawn, SpawnColorOf(list[i] > 0 ? RarityOf(list[i]) : 0));
        }
        UpdateRenewIcon();
        if (!RUnitManager::IsNewRun()) RUnitManager::SaveRunData();
        engine::AudioManager::PlaySound(kRenewSound);
    }
    engine::AudioManager::PlaySound(kClickSound);
}

void StoreManager::Update() {
    const float dt = engine::Time::DeltaTime();
    for (const engine::Ref<engine::SceneObject>& slot : ItemSlots)
        if (engine::SceneObject* pedestal = slot.Get(); pedestal != nullptr) {
            engine::Transform& at = pedestal->GetTransform();
            at.RotateAround(at.GetPosition(), engine::kUp, kPedestalTurn * dt);
        }

    const std::vector<std::int32_t>* list = GetStoreItemList(_currentPoolType);
    const bool stocked =
        list != nullptr && std::any_of(list->begin(), list->end(), [](std::int32_t id) { return id > 0; });
    if (stocked) {
        _emptyTimer = 0.0f;
    } else if (!_autoRefreshStopped) {
        _emptyTimer += dt;
        if (_emptyTimer > kAutoRefreshDelay) {
            _emptyTimer = 0.0f;
            ResetItem();
            const std::vector<std::int32_t>* after = GetStoreItemList(_currentPoolType);
            if (after == nullptr ||
                std::none_of(after->begin(), after->end(), [](std::int32_t id) { return id > 0; }))
                _autoRefreshStopped = true;
        }
    }

    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    const engine::Vector3 heroPos = hero->GetObject().GetTransform().GetPosition();
    UpdateShopKeeper(heroPos);
    UpdateItemInReach(heroPos);
}

void StoreManager::UpdateShopKeeper(const engine::Vector3& heroPos) {
    const RPlayer* hero = RPlayer::Instance();
    const engine::SceneObject* keeper = ShopKeeper.Get();
    if (keeper == nullptr || !hero->unitState.isInWalking) return;
    const float distance = glm::distance(heroPos, keeper->GetTransform().GetPosition());
    const bool shown = IsOnScreen(UIName::UIStoreShopPop);
    if (distance < kShopKeeperReach) {
        if (!shown && !RUnitManager::IsTimePaused()) {
            CloseIfShown(UIName::UISelectItemPop);
            RUIManager::OpenUI(UIName::UIStoreShopPop);
        }
    } else if (shown) {
        RUIManager::CloseUI(UIName::UIStoreShopPop);
    }
}

void StoreManager::UpdateItemInReach(const engine::Vector3& heroPos) {
    const std::vector<std::int32_t>* list = GetStoreItemList(_currentPoolType);
    _activeItemIndex = -1;
    for (std::int32_t i = 0; i < kNumSlots && list != nullptr; ++i) {
        const engine::SceneObject* model = _itemArray[static_cast<std::size_t>(i)].Get();
        if ((*list)[static_cast<std::size_t>(i)] <= 0 || model == nullptr) continue;
        if (glm::distance(heroPos, model->GetTransform().GetPosition()) < kItemReach) {
            _activeItemIndex = i;
            break;
        }
    }
    if (_activeItemIndex == -1) {
        CloseIfShown(UIName::UIStoreItemPop);
        return;
    }
    if (IsOnScreen(UIName::UIStoreItemPop)) return;
    if (IsOnScreen(UIName::UIStoreShopPop) || RUnitManager::IsTimePaused() ||
        !RPlayer::Instance()->unitState.isInWalking)
        return;
    const std::int32_t id = (*list)[static_cast<std::size_t>(_activeItemIndex)];
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(id);
    if (row == nullptr) return;
    state->ItemCost = std::to_string(GetItemPrice(id));
    state->ItemImageName = row->Name;
    state->ItemName = engine::Localization::GetTranslation("ITEM_NAME_" + Upper(row->Name));
    state->ItemDesc = engine::Localization::GetTranslation("ITEM_DESC_" + Upper(row->Name));
    state->ItemEffect = GetItemEffectString2(*row);
    state->ItemRarity = row->Rarity;
    state->ItemType = id;
    CloseIfShown(UIName::UISelectItemPop);
    RUIManager::OpenUI(UIName::UIStoreItemPop);
}

STONETOWER_COMPONENT(StoreManager, c) {
    c.Field("ItemSlots", &StoreManager::ItemSlots)
        .Field("ShopKeeper", &StoreManager::ShopKeeper)
        .Field("ItemPrice", &StoreManager::ItemPrice)
        .Field("conversationId", &StoreManager::conversationId)
        .Field("hasNewTalk", &StoreManager::hasNewTalk);
}

}  // namespace Ruvan
