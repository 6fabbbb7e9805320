#include "items/model/RItemManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"
#include "framework/utils/RUtils.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/BubblesWand.h"
#include "hero/weapons/ChaosWand.h"
#include "hero/weapons/ElementalRangedWeapon.h"
#include "hero/weapons/FireworksWand.h"
#include "hero/weapons/RWeapon.h"
#include "hero/weapons/SplinterWand.h"
#include "hero/weapons/TitanWand.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItem.h"
#include "items/pools/HeroBelongings.h"
#include "items/totems/TotemSlot.h"
#include "npcs/tower/StoneTower.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: emptied when a run ends.
    std::map<std::int32_t, std::shared_ptr<RItem>> allItems;
    // Process-long: every empty hand of every run holds it.
    std::shared_ptr<RWeapon> _NoWeapon;
    // Process-long: the faulty pool entries already reported, so each is logged once.
    std::set<std::string> _reportedPoolEntries;
};
RManagerState<State> state("RItemManager");

std::shared_ptr<RWeapon> NewWeaponOfClass(std::int32_t type) {
    if (RItemManager::IsElementalRangeWeapon(type)) return std::make_shared<ElementalRangedWeapon>();
    switch (type) {
        case 20108:
            return std::make_shared<TitanWand>();
        case 20113:
            return std::make_shared<SplinterWand>();
        case 20114:
            return std::make_shared<ChaosWand>();
        case 20116:
            return std::make_shared<BubblesWand>();
        case 20117:
            return std::make_shared<FireworksWand>();
        default:
            return std::make_shared<RWeapon>();
    }
}

// scale / c; a holder scaled to nothing (c = 0) shows nothing.
engine::Vector3 Divided(const engine::Vector3& scale, float c) {
    return c != 0.0f ? scale / c : engine::Vector3(0.0f);
}

}  // namespace

bool RItemManager::IsActiveItem(std::int32_t type) {
    return type < 20000;
}

bool RItemManager::IsWeapon(std::int32_t type) {
    return type >= 20000 && type <= 29999;
}

bool RItemManager::IsPassiveItem(std::int32_t type) {
    return type >= 30000 && type <= 39999;
}

bool RItemManager::IsTotem(std::int32_t type) {
    return type >= 40000 && type <= 49999;
}

bool RItemManager::IsWand(std::int32_t type) {
    return type >= 20101 && type <= 20199;
}

bool RItemManager::IsElementalRangeWeapon(std::int32_t type) {
    return (type >= 20104 && type <= 20106) || (type >= 20300 && type <= 20302);
}

RItemManager::RItemClassEnum RItemManager::ClassOf(std::int32_t type) {
    if (IsPassiveItem(type)) return RItemClassEnum::Passive;
    if (IsWeapon(type)) return RItemClassEnum::Weapon;
    if (IsActiveItem(type)) return RItemClassEnum::Active;
    if (IsTotem(type)) return RItemClassEnum::Totem;
    return RItemClassEnum{};
}

std::shared_ptr<RWeapon> RItemManager::CreateWeapon(std::int32_t type, bool isPlayerUseable) {
    std::shared_ptr<RWeapon> weapon = NewWeaponOfClass(type);
    if (!weapon->Init(type)) return nullptr;
    if (isPlayerUseable) state->allItems[weapon->ID] = weapon;
    return weapon;
}

std::shared_ptr<RActiveItem> RItemManager::CreateActiveItem(std::int32_t type) {
    auto item = std::make_shared<RActiveItem>();
    if (!item->Init(type)) return nullptr;
    state->allItems[item->ID] = item;
    return item;
}

std::shared_ptr<RWeapon> RItemManager::GetNoWeapon() {
    std::shared_ptr<RWeapon>& placeholder = state->_NoWeapon;
    if (placeholder == nullptr) {
        placeholder = CreateWeapon(static_cast<std::int32_t>(RItemTypeEnum::NoWeapon), true);
        if (placeholder == nullptr)
            engine::Log::Error("RItemManager: the empty-hand weapon 20100 has no row");
    }
    return placeholder;
}

std::map<std::int32_t, std::shared_ptr<RItem>>& RItemManager::allItems() {
    return state->allItems;
}

std::int32_t RItemManager::GetExchangeCost(std::int32_t rarity) {
    float base = 100.0f;
    switch (static_cast<RItemRarityEnum>(rarity)) {
        case RItemRarityEnum::Common:
            base = 3.0f;
            break;
        case RItemRarityEnum::Rare:
            base = 6.0f;
            break;
        case RItemRarityEnum::Epic:
            base = 12.0f;
            break;
        case RItemRarityEnum::Legendary:
            base = 30.0f;
            break;
        default:
            break;
    }
    const RPlayer* hero = RPlayer::Instance();
    const float discount = hero != nullptr ? hero->storeDiscount : 0.0f;
    const float rings = hero != nullptr ? static_cast<float>(hero->CheckEquipment(20700)) : 0.0f;
    const float p = base * (1.0f + discount) - rings;
    // The default rounding mode takes halves to the even neighbour: 6.5 is 6.
    return std::max(1, static_cast<std::int32_t>(std::nearbyint(p)));
}

void RItemManager::NormalizeItemSize(std::int32_t type, engine::Transform& transform, float containerScale) {
    const RItemDataData* row = RDataSaver::RItemDataDic().Find(type, "RItemManager.NormalizeItemSize");
    if (row == nullptr) return;
    using engine::Vector3;
    const auto toWorldRotation = [&transform](const Vector3& degrees) {
        transform.SetRotation(engine::QuaternionFromEuler(degrees));
    };
    // Each step works on what the one before left, so a class rule and the ring rule both divide.
    const int itemClass = row->ItemClass;
    if (itemClass == 60) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
    } else if (itemClass == 20) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
        toWorldRotation(Vector3(0.0f, 0.0f, 90.0f));
    } else if (itemClass == 40 || itemClass == 50) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale) * 1.5f);
        transform.SetLocalPosition(Vector3(0.0f, 0.35f, 0.0f));
    } else if (itemClass >= 10 && itemClass <= 19) {
        transform.SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
    }
    if (row->ItemCategory == 3) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
        toWorldRotation(Vector3(90.0f, 0.0f, 0.0f));
    }
    if (type >= 30067 && type <= 30075) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
    } else if (type >= 30058 && type <= 30063) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
    }
}

namespace {

using Rarity = RItemManager::RItemRarityEnum;

constexpr std::int32_t kExchangeLegendaryPool = 39;
constexpr std::int32_t kFirstBossPool = 100;
constexpr std::int32_t kLastBossPool = 999;
constexpr std::int32_t kFirstBasicRing = 20700;
constexpr std::int32_t kLastBasicRing = 20712;
constexpr std::int32_t kLastActiveItem = 19999;
constexpr std::int32_t kRingCategory = 3;
constexpr std::int32_t kRangedCategory = 1;

bool Is(std::int32_t value, Rarity rarity) {
    return value == static_cast<std::int32_t>(rarity);
}

// floor(factor x w) in single precision, as every weight rule computes it.
std::int32_t Scaled(float factor, std::int32_t w) {
    return static_cast<std::int32_t>(std::floor(factor * static_cast<float>(w)));
}

void ReportPoolEntry(std::int32_t pool, const std::string& entry, const char* why) {
    if (!state->_reportedPoolEntries.insert(std::to_string(pool) + ":" + entry).second) return;
    engine::Log::Warning("RItemPoolData row " + std::to_string(pool) + ": the entry \"" + entry + "\" " +
                         why + "; it counts with weight 0");
}

bool IsEventDone(std::int32_t eventId) {
    const GameEventManager* events = GameEventManager::Instance();
    return events != nullptr && events->IsDone(eventId);
}

bool AnyTotemInSlots() {
    return std::any_of(RUnitManager::TotemSlots().begin(), RUnitManager::TotemSlots().end(),
                       [](const TotemSlot& slot) { return slot.totem.Get() != nullptr; });
}

bool IsTowerDamaged() {
    StoneTower* tower = RUnitManager::StoneTower().Get();
    return tower != nullptr && tower->GetHP() < tower->GetMaxHP();
}

// The caps by id, after every other rule: 0 once the item may not come again.
std::int32_t CapById(std::int32_t id, int owned, std::int32_t w) {
    switch (id) {
        case 20212:
        case 30100:
        case 30104:
        case 30107:
            return owned >= 1 ? 0 : w;
        case 30065:
            return IsTowerDamaged() ? w : 0;
        case 30101:
            return owned >= 10 ? 0 : w;
        case 30102:
        case 30103:
            return owned >= 2 ? 0 : w;
        case 30105:
            return owned >= RUnitManager::MaxTotemSlots - RUnitManager::DefaultTotemSlots ? 0 : w;
        case 30106:
            return AnyTotemInSlots() ? w : 0;
        case 30108:
        case 30109:
            return owned >= 3 ? 0 : w;
        default:
            return w;
    }
}

}  // namespace

std::int32_t RItemManager::GetPoolID(RItemPoolTypeEnum poolType) {
    if (poolType == RItemPoolTypeEnum::NormalStore)
        return RUnitManager::ThisLevelNum() < 2 ? RUnitManager::ThisLevelNum() : 2;
    return static_cast<std::int32_t>(poolType);
}

bool RItemManager::ParsePoolEntry(std::string_view text, std::int32_t& id, std::int32_t& weight) {
    const std::size_t split = text.find('_');
    if (split == std::string_view::npos) {
        id = RUtils::ToInt(text);
        weight = 0;
        return false;
    }
    id = RUtils::ToInt(text.substr(0, split));
    // A negative weight would take from the others' share of the draw.
    weight = std::max(0, RUtils::ToInt(text.substr(split + 1)));
    return true;
}

std::vector<std::string> RItemManager::RemoveLockedItems(const std::vector<std::string>& items) {
    std::vector<std::string> kept;
    for (const std::string& entry : items) {
        std::int32_t id = 0;
        std::int32_t weight = 0;
        ParsePoolEntry(entry, id, weight);
        const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(id);
        // An unknown id is kept here; the runtime pool gives it weight 0.
        if (row != nullptr && !std::all_of(row->Events.begin(), row->Events.end(), IsEventDone)) continue;
        kept.push_back(entry);
    }
    return kept;
}

std::vector<std::string> RItemManager::RemoveItemsWithRarity(const std::vector<std::string>& items,
                                                             RItemRarityEnum rarity) {
    std::vector<std::string> kept;
    for (const std::string& entry : items) {
        std::int32_t id = 0;
        std::int32_t weight = 0;
        ParsePoolEntry(entry, id, weight);
        const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(id);
        if (row != nullptr && Is(row->Rarity, rarity)) continue;
        kept.push_back(entry);
    }
    return kept;
}

std::int32_t RItemManager::CreateRuntimeItemPool(RItemPoolTypeEnum pool, std::vector<PoolItem>& items) {
    const std::int32_t g = RUnitManager::NewGamePlusCount();
    const std::int32_t cap = g + 1;
    const int rings = HeroBelongings::GetOwnedGoldenRingCount();
    const int lw =
        HeroBelongings::GetOwnedWeaponCount(kRangedCategory, static_cast<std::int32_t>(Rarity::Legendary));
    const int la = HeroBelongings::GetOwnedActiveItemCount(static_cast<std::int32_t>(Rarity::Legendary));

    const std::int32_t poolId = GetPoolID(pool);
    const std::int32_t poolValue = static_cast<std::int32_t>(pool);
    const RItemPoolDataData* poolRow = RDataSaver::RItemPoolDataDic().TryGet(poolId);
    if (poolRow == nullptr) {
        ReportPoolEntry(poolId, "", "is missing: the table has no such row");
        return 0;
    }
    std::vector<std::string> entries = RemoveLockedItems(poolRow->RItemList);
    if (poolValue >= kFirstBossPool && poolValue <= kLastBossPool && g > 0)
        entries = RemoveItemsWithRarity(entries, Rarity::Rare);

    std::int32_t total = 0;
    for (const std::string& entry : entries) {
        std::int32_t id = 0;
        std::int32_t w = 0;
        const RItemDataData* row = nullptr;
        if (!ParsePoolEntry(entry, id, w)) {
            ReportPoolEntry(poolId, entry, "has no underscore");
        } else if (row = RDataSaver::RItemDataDic().TryGet(id); row == nullptr) {
            ReportPoolEntry(poolId, entry, "names an item without a row");
            w = 0;
        }
        if (row != nullptr) {
            const int n = HeroBelongings::GetOwnedItemCount(id);
            const std::int32_t r = row->Rarity;
            if (g > 0 && Is(r, Rarity::Legendary) && poolValue != kExchangeLegendaryPool) w *= 2;
            if (IsWeapon(id) && row->ItemCategory == kRingCategory) {
                if (Is(r, Rarity::Legendary) && rings >= cap) w = 0;
                if (n > 1)
                    w = 0;
                else if (n == 1)
                    w = id >= kFirstBasicRing && id <= kLastBasicRing ? 0 : Scaled(0.1f, w);
            } else if (IsWand(id)) {
                if (Is(r, Rarity::Legendary)) {
                    if (lw >= cap)
                        w = 0;
                    else if (HeroBelongings::HasWandWithRarity(r))
                        w = Scaled(0.1f, w);
                } else if (Is(r, Rarity::Epic) && HeroBelongings::HasWandWithRarity(r)) {
                    const std::int32_t flow = RUnitManager::GetRawFlowLevel();
                    const float f = flow >= 10 ? 0.1f + 0.05f * static_cast<float>(flow - 9) : 0.1f;
                    w = Scaled(std::min(f, 1.0f), w);
                }
            } else if (id <= kLastActiveItem) {
                if ((Is(r, Rarity::Legendary) || Is(r, Rarity::Epic)) &&
                    HeroBelongings::HasActiveItemWithRarity(r))
                    w = Scaled(0.2f, w);
                if ((id == HeroBelongings::kHeartBottle || id == HeroBelongings::kManaBottle) && n >= 1)
                    w = 0;
                // One Legendary active item too many keeps every active item out.
                if (la >= cap) w = 0;
            } else if (Is(r, Rarity::Legendary) && n >= 1) {
                w = Scaled(std::pow(0.3f, static_cast<float>(n)), w);
            }
            w = CapById(id, n, w);
        }
        items.push_back({id, w});
        total += w;
    }
    return total;
}

std::int32_t RItemManager::DrawFromPool(const std::vector<PoolItem>& items, std::int32_t total) {
    if (total <= 0) return 0;
    const std::int32_t r = engine::Random::Range(0, total);
    std::int32_t sum = 0;
    for (const PoolItem& item : items) {
        sum += item.weight;
        if (sum > r) return item.id;
    }
    return 0;
}

}  // namespace Ruvan
