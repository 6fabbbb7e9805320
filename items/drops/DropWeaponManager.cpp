/*
 * Throws items into the arena as physics bodies and decides who may pick them up or what they sell
 * for. Both ways of dropping go through Throw, then part: a battle drop becomes a record in
 * dropItems, while a store drop gets a DropGroundItem with its coin count and goes into
 * _dropItemsInStore. Update must run each frame to step the records, give store items their
 * collider and remove whatever is gone. GetItem and FindWeapon search only the battle list, in
 * drop order. DestoryAllWeapon empties both lists.
 */
#include "items/drops/DropWeaponManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"
#include "framework/status/RGameManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropGroundItem.h"
#include "items/drops/GoldCount.h"
#include "items/model/RItem.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "screens/bag/UIBagPop.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: what lies in the arena, and what flies in a store.
    std::vector<ItemObject> dropItems;
    // These are references to components on the thrown objects, so Get() can yield null once an
    // object is gone, and each loop tests for that.
    std::vector<engine::Ref<DropGroundItem>> _dropItemsInStore;
};
RManagerState<State> state("DropWeaponManager");

using Pool = RItemManager::RItemPoolTypeEnum;
using Map = RUnitManager::MapPrefabEnum;

void DestroyObject(engine::SceneObject* obj) {
    // Null is accepted, so callers can pass the result of Ref::Get() without a test of their own.
    if (obj != nullptr) engine::Runtime::Current().GetWorld().Destroy(obj);
}

bool IsRing(const RItem& item) {
    // The category counts only together with a weapon id; another kind of item with category 3 is
    // not treated as a ring.
    return RItemManager::IsWeapon(item.itemType) &&
           item.data.ItemCategory == DropWeaponManager::kRingCategory;
}

// A horizontal unit vector in a uniformly random direction.
engine::Vector3 RandomGroundDirection() {
    // The upper bound is a full turn in radians. An angle of 0 gives (1, 0, 0), and every angle
    // gives length 1, so the caller's speed is the exact horizontal speed.
    const float a = engine::Random::Range(0.0f, 6.28318530718f);
    return {std::cos(a), 0.0f, std::sin(a)};
}

// A box collider on the first child, put on its parent's layer (on the object itself without one).
engine::BoxCollider* AddModelCollider(engine::SceneObject& obj) {
    engine::Transform& transform = obj.GetTransform();
    engine::SceneObject& model = transform.ChildCount() > 0 ? transform.GetChild(0)->GetObject() : obj;
    model.SetLayer(obj.GetLayer());
    return model.AddComponent<engine::BoxCollider>();
}

}  // namespace

std::vector<ItemObject>& DropWeaponManager::dropItems() {
    // The list itself is handed out, not a copy, so adding or erasing while looping over it
    // invalidates the loop's iterators.
    return state->dropItems;
}

std::vector<engine::Ref<DropGroundItem>>& DropWeaponManager::_dropItemsInStore() {
    return state->_dropItemsInStore;
}

engine::SceneObject* DropWeaponManager::Throw(const RItem& item, const engine::Vector3& from, float speed,
                                              float lift) {
    const auto prefab = RAssetManager::LoadPrefab(item.data.Name);
    // An item without a prefab yields null before anything is created, and callers must then add
    // no record.
    if (prefab == nullptr) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(*prefab);
    obj->SetLayer(RHitObjectManager::UnitLayerIndex());
    obj->GetTransform().SetPosition(from);
    auto* body = obj->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(true);
    // Speed acts only along the ground and lift only upwards: CreateDropItem's 4 and 7 give a
    // throw that climbs more steeply than 45 degrees.
    body->SetVelocity(RandomGroundDirection() * speed + engine::Vector3(0.0f, lift, 0.0f));
    const float i = static_cast<float>(engine::Random::Range(2, 5));
    const float j = static_cast<float>(engine::Random::Range(2, 5));
    const float k = static_cast<float>(engine::Random::Range(2, 5));
    body->SetAngularVelocity({i, j, k});
    return obj;
}

engine::SceneObject* DropWeaponManager::CreateDropItem(const std::shared_ptr<RItem>& item,
                                                       const engine::Transform& weaponTrans) {
    if (item == nullptr) return nullptr;
    engine::SceneObject* obj = Throw(*item, weaponTrans.GetPosition(), 4.0f, 7.0f);
    if (obj == nullptr) return nullptr;
    // Throw sets only the position, so the weapon's rotation is copied here to let it leave in the
    // pose it was held in.
    obj->GetTransform().SetRotation(weaponTrans.GetRotation());
    // The record keeps the body and collider of this same object. The collider is added at once
    // here, whereas a store item gets its own later, in Update.
    state->dropItems.emplace_back(item, obj, obj->GetComponent<engine::Rigidbody>(), AddModelCollider(*obj));
    return obj;
}

void DropWeaponManager::DropItem(const std::shared_ptr<RItem>& item) {
    const RPlayer* hero = RPlayer::Instance();
    if (hero != nullptr) DropItem(item, hero->GetTransform().GetPosition());
}

void DropWeaponManager::DropItem(const std::shared_ptr<RItem>& item, const engine::Vector3& pos) {
    // This is the null test for both branches; DropItemInGame and DropItemInStore dereference the
    // item without one.
    if (item == nullptr) return;
    if (RGameManager::GetCurrStatus() == GameStatusEnum::Store &&
        RUnitManager::CurrentScene() != Map::MysticSpringMap)
        DropItemInStore(item, pos);
    else
        DropItemInGame(item, pos);
}

std::vector<std::shared_ptr<RItem>> DropWeaponManager::GroundItems() {
    std::vector<std::shared_ptr<RItem>> items;
    for (const ItemObject& record : state->dropItems)
        if (record.obj.Get() != nullptr) items.push_back(record.item);
    return items;
}

void DropWeaponManager::DropItemInGame(const std::shared_ptr<RItem>& item, const engine::Vector3& from) {
    engine::SceneObject* obj = Throw(*item, from, 2.0f, 6.0f);
    if (obj == nullptr) return;
    // Halving multiplies the prefab's own scale, so a ring of scale 1 ends at 0.5 and uneven
    // scales keep their proportions.
    if (IsRing(*item)) obj->GetTransform().SetLocalScale(obj->GetTransform().GetLocalScale() * 0.5f);
    state->dropItems.emplace_back(item, obj, obj->GetComponent<engine::Rigidbody>(), AddModelCollider(*obj));
}

int DropWeaponManager::SaleCoins(const RItem& item) {
    switch (item.itemType) {
        case 10021:
        case 10022:
        case 10023: {
            // These three ids pay by price and ignore rarity. With a price of 30, item 10021 pays
            // 60 in FireStoreMap and 30 on any other map.
            const Map ownStore = item.itemType == 10021   ? Map::FireStoreMap
                                 : item.itemType == 10022 ? Map::IceStoreMap
                                                          : Map::ElectricStoreMap;
            return RUnitManager::CurrentScene() == ownStore ? item.data.Price * 2 : item.data.Price;
        }
        default:
            break;
    }
    switch (static_cast<RItemManager::RItemRarityEnum>(item.data.Rarity)) {
        case RItemManager::RItemRarityEnum::Common:
            return 1;
        case RItemManager::RItemRarityEnum::Rare:
            return 2;
        case RItemManager::RItemRarityEnum::Epic:
            return 5;
        case RItemManager::RItemRarityEnum::Legendary:
            return 10;
        default:
            // An unlisted rarity is worth nothing here; DropItemInStore still raises the payment
            // to at least 1.
            return 0;
    }
}

void DropWeaponManager::DropItemInStore(const std::shared_ptr<RItem>& item, const engine::Vector3& from) {
    const RPlayer* hero = RPlayer::Instance();
    // The hero is needed for tradeSkill, and testing before Throw avoids leaving an object in the
    // store with no coin count.
    if (hero == nullptr) return;
    engine::SceneObject* obj = Throw(*item, from, 2.0f, 6.0f);
    if (obj == nullptr) return;
    if (IsRing(*item)) obj->GetTransform().SetLocalScale(obj->GetTransform().GetLocalScale() * 0.5f);
    auto* sold = obj->AddComponent<DropGroundItem>();
    // The amount is fixed at the throw, so a later change of tradeSkill does not alter it. A
    // Legendary item with a skill of 3 gives 13; a sum of 0 or below gives 1.
    sold->SetCoinCount(std::max(1, SaleCoins(*item) + hero->tradeSkill));
    state->_dropItemsInStore.emplace_back(sold);
}

void DropWeaponManager::Update() {
    for (ItemObject& record : state->dropItems)
        record.Step();
    // Erasing after the steps also drops, in the same frame, records whose object vanished during
    // their step.
    std::erase_if(state->dropItems, [](const ItemObject& record) { return record.obj.Get() == nullptr; });
    auto& sold = state->_dropItemsInStore;
    const float dt = engine::Time::DeltaTime();
    // Walking backwards makes erasing safe: removing index 1 of three moves the last entry,
    // already handled, into its place, and the loop goes on to 0.
    for (std::size_t i = sold.size(); i-- > 0;) {
        DropGroundItem* item = sold[i].Get();
        if (item == nullptr) {
            sold.erase(sold.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!item->hasCollider) {
            // The timer runs only until the collider exists, and grows by scaled frame time rather
            // than by frames.
            item->flyingTimer += dt;
            if (item->flyingTimer > DropGroundItem::kColliderTime) item->AddCollider();
        }
        if (item->needDespawn) {
            // The object is destroyed before its entry is erased, since the entry is what leads to
            // it; item is not used afterwards.
            DestroyObject(&item->GetObject());
            sold.erase(sold.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::int32_t DropWeaponManager::WeaponPoolOf(std::int32_t unitType) {
    // Both ends are included, so 200 and 206 draw from the same pool. Callers read the final 0 as
    // no pool and refuse the item.
    if (unitType >= 200 && unitType <= 206) return static_cast<std::int32_t>(Pool::KuchiWeapons);
    if (unitType == 440 || unitType == 441) return static_cast<std::int32_t>(Pool::WarshroomWeapons);
    if (unitType == 520 || unitType == 521) return static_cast<std::int32_t>(Pool::DarkGuardWeapons);
    return 0;
}

bool DropWeaponManager::IsInPool(std::int32_t pool, std::int32_t itemType) {
    const RItemPoolDataData* row = RDataSaver::RItemPoolDataDic().TryGet(pool);
    if (row == nullptr) return false;
    // Each entry is parsed into id and weight, but only the id decides: membership does not depend
    // on how likely the item is to be drawn.
    return std::any_of(row->RItemList.begin(), row->RItemList.end(), [itemType](const std::string& entry) {
        std::int32_t id = 0;
        std::int32_t weight = 0;
        RItemManager::ParsePoolEntry(entry, id, weight);
        return id == itemType;
    });
}

std::shared_ptr<RItem> DropWeaponManager::GetItem(RUnit* unit) {
    if (unit == nullptr) return nullptr;
    const engine::Vector3 at = unit->GetTransform().GetPosition();
    auto& records = state->dropItems;
    for (auto it = records.begin(); it != records.end(); ++it) {
        engine::SceneObject* obj = it->obj.Get();
        if (!it->isPickable || obj == nullptr || it->item == nullptr) continue;
        // Exactly 1.5 is still within reach. The first match in drop order wins, even if a later
        // item lies closer.
        if (glm::distance(obj->GetTransform().GetPosition(), at) > kPickupReach) continue;
        const std::int32_t id = it->item->itemType;
        if (unit->RUnitType == kHeroType) {
            // A full bag skips this item rather than ending the search, so a hero with no weapon
            // room can still take an active item lying further down the list.
            if (RItemManager::IsWeapon(id) && !UIBagPop::CheckWeaponCapacity()) continue;
            if (RItemManager::IsActiveItem(id) && !UIBagPop::CheckItemCapacity()) continue;
        } else {
            const std::int32_t pool = WeaponPoolOf(unit->RUnitType);
            if (pool == 0 || !IsInPool(pool, id)) continue;
        }
        // The item is copied out first because erasing destroys the record holding it. The erase
        // also invalidates the iterator, so the function returns without looping again.
        std::shared_ptr<RItem> item = it->item;
        records.erase(it);
        DestroyObject(obj);
        return item;
    }
    return nullptr;
}

engine::SceneObject* DropWeaponManager::FindWeapon(const RNPC& npc) {
    const engine::Vector3 at = npc.GetTransform().GetPosition();
    for (const ItemObject& record : state->dropItems) {
        engine::SceneObject* obj = record.obj.Get();
        if (!record.isPickable || obj == nullptr || record.item == nullptr) continue;
        // An item at exactly the sight distance is out, unlike the inclusive reach in GetItem.
        if (glm::distance(obj->GetTransform().GetPosition(), at) >= npc.sight) continue;
        const std::int32_t pool = WeaponPoolOf(npc.RUnitType);
        // The first pickable item in sight settles the answer, where GetItem would go on to the
        // next record.
        if (pool == 0 || !IsInPool(pool, record.item->itemType)) return nullptr;
        return obj;
    }
    return nullptr;
}

void DropWeaponManager::DestoryAllWeapon() {
    for (const ItemObject& record : state->dropItems)
        DestroyObject(record.obj.Get());
    state->dropItems.clear();
    for (const auto& ref : state->_dropItemsInStore) {
        DropGroundItem* sold = ref.Get();
        if (sold == nullptr) continue;
        // What was thrown away is paid even when it has not landed yet.
        if (!sold->needDespawn) {
            // Both coin counters rise by the same amount. An item already marked needDespawn adds
            // nothing here but is still destroyed below.
            GoldCount::SetCoin(GoldCount::Coin() + sold->GetCoinCount());
            RUnitManager::CoinCount() += sold->GetCoinCount();
        }
        DestroyObject(&sold->GetObject());
    }
    state->_dropItemsInStore.clear();
}

STONETOWER_COMPONENT(DropWeaponManager, c) {
    // The component has no fields to bind, as its state is static, so the parameter is
    // deliberately unused.
    static_cast<void>(c);
}

}  // namespace Ruvan
