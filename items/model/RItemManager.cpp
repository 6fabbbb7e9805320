/*
 * Tells item ids apart by numeric range, builds weapons and active items from their table rows,
 * and prices and sizes items. A factory creates the object, runs Init, and registers the item only
 * if Init succeeds, because the registry key is the instance ID handed out there. The registry and
 * the empty-hand weapon share one state but not one lifetime: the map is emptied when a run ends,
 * while the placeholder stays.
 */
#include "items/model/RItemManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/services/Log.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"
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
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: emptied when a run ends.
    std::map<std::int32_t, std::shared_ptr<RItem>> allItems;
    // Process-long: every empty hand of every run holds it.
    std::shared_ptr<RWeapon> _NoWeapon;
};
RManagerState<State> state("RItemManager");

// Picks only the C++ class; whether the id has a row is left to Init. The elemental ranges are
// tested first and share no id with the switch, and an id without a class of its own becomes a
// plain RWeapon.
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

// There is no lower bound, so 0 and negative ids also pass.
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

// The first range lies inside the wand range, so ids 20104 to 20106 are wands as well; 20300 to
// 20302 are not.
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
    // The map shares ownership, so a registered weapon lives on after the caller lets go of it,
    // until its entry is removed.
    if (isPlayerUseable) state->allItems[weapon->ID] = weapon;
    return weapon;
}

std::shared_ptr<RActiveItem> RItemManager::CreateActiveItem(std::int32_t type) {
    auto item = std::make_shared<RActiveItem>();
    if (!item->Init(type)) return nullptr;
    state->allItems[item->ID] = item;
    return item;
}

std::int32_t RItemManager::GetPoolID(RItemPoolTypeEnum poolType) {
    // Level 1 gives row 1 and level 5 gives row 2. Other pools use their enum number as the row,
    // so those numbers must match the table.
    if (poolType == RItemPoolTypeEnum::NormalStore) return std::min(RUnitManager::ThisLevelNum(), 2);
    return static_cast<std::int32_t>(poolType);
}

std::shared_ptr<RWeapon> RItemManager::GetNoWeapon() {
    // A reference, so the assignment below fills the shared state. If creation fails the pointer
    // stays null, and the next call tries again.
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
    // Stays in force for a rarity the switch does not name.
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
    // The discount is added, so a negative value lowers the price. An Epic item at -0.25 with two
    // rings costs 12 * 0.75 - 2 = 7. The rings come off after the discount and are not scaled by
    // it.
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
        // Dividing cancels the holder's scale: under a holder of 2, a model of local scale 1
        // becomes 0.5 and shows at its own size.
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
    } else if (itemClass == 20) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.1f, 0.0f));
        toWorldRotation(Vector3(0.0f, 0.0f, 90.0f));
    } else if (itemClass == 40 || itemClass == 50) {
        // The same correction, then half as large again: under a holder of 2, local scale 1
        // becomes 0.75.
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale) * 1.5f);
        transform.SetLocalPosition(Vector3(0.0f, 0.35f, 0.0f));
    } else if (itemClass >= 10 && itemClass <= 19) {
        // Only lifted; the scale is not divided, so the holder's scale still shows.
        transform.SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
    }
    // Comes on top of the class rule. The scale is divided once more, but position and rotation
    // are set outright and replace what that rule chose.
    if (row->ItemCategory == 3) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
        toWorldRotation(Vector3(90.0f, 0.0f, 0.0f));
    }
    // These two id ranges are tested whatever the class and category were. The second changes the
    // scale alone and leaves the position as it stands.
    if (type >= 30067 && type <= 30075) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
        transform.SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
    } else if (type >= 30058 && type <= 30063) {
        transform.SetLocalScale(Divided(transform.GetLocalScale(), containerScale));
    }
}

}  // namespace Ruvan
