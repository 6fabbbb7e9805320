/*
 * Runs two kinds of drops: pickups such as coins, hearts and crystals, and ground items that the
 * hero takes through a pop-up. A pickup is scheduled as a timer that spawns a pooled object into a
 * list, and Update walks that list, updating live entries and returning finished ones to the pool.
 * A ground item is a world object paired with its item data. Each unpaused frame the nearest one
 * within reach becomes the active item and fills the pop-up's fields, and GetItem gives that one
 * to the hero. Both lists live in one shared State, which the timers' callbacks also write to.
 */
#include "items/drops/DropItemManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/RDropItem.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItem.h"
#include "items/stores/StoreManager.h"
#include "screens/bag/UIBagPop.h"
#include "units/arena/MapBoundary.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the moment of the last scheduled drop, the coins scheduled so far, and the timers of the
    // drops still to come (cancelled when the ground is cleared).
    float _lastDropTime = 0.0f;
    int coinsDropped = 0;
    std::vector<std::shared_ptr<RTimer>> _dropTimers;
    // Run: the live pickups, the ground items and the one the pop-up shows, with what it shows.
    std::vector<engine::Ref<RDropItem>> dropItems;
    std::vector<DropItemManager::GroundItem> ItemDic;
    // UpdateGroundItems compares it with the nearest item to see a change, and GetItem uses it to
    // find the entry to take.
    engine::Ref<engine::SceneObject> activeObj;
    std::int32_t ItemType = 0;
    std::string ItemName;
    std::string ItemDesc;
    std::string ItemEffect;
    std::string ItemImageName;
    std::int32_t ItemRarity = 0;
    // Run: pickups counted besides the live ones, which this manager does not hold (none in the
    // game; the battle loop's tests raise it to reach the thief's odds).
    int pickableItems = 0;
};
RManagerState<State> state("DropItemManager");

using Rarity = RItemManager::RItemRarityEnum;
using UIName = RUIManager::UINameEnum;

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for bytes beyond ASCII.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A rarity that is none of the three named ones, even an unknown number, gets the common aura.
const char* AuraOf(std::int32_t rarity) {
    switch (static_cast<Rarity>(rarity)) {
        case Rarity::Rare:
            return DropItemManager::kAuraRare;
        case Rarity::Epic:
            return DropItemManager::kAuraEpic;
        case Rarity::Legendary:
            return DropItemManager::kAuraLegendary;
        default:
            return DropItemManager::kAuraCommon;
    }
}

bool IsEmptyHand(const std::shared_ptr<RWeapon>& weapon) {
    return weapon == nullptr ||
           weapon->itemType == static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
}

// The hand or unlocked ring slot an item of that row goes into while it is empty, or null.
std::shared_ptr<RWeapon>* FreeSlotFor(RPlayer& hero, const RItemDataData& row) {
    // The result points at the hero's own member, not at a copy, so GiveToHero can tell by its
    // address which hand or ring slot it is.
    switch (static_cast<RWeapon::CategoryEnum>(row.ItemCategory)) {
        case RWeapon::CategoryEnum::Ranged:
            return IsEmptyHand(hero.rangeWeapon) ? &hero.rangeWeapon : nullptr;
        case RWeapon::CategoryEnum::Melee:
            return IsEmptyHand(hero.meleeWeapon) ? &hero.meleeWeapon : nullptr;
        case RWeapon::CategoryEnum::Equipment: {
            // Only the unlocked ring slots: a ring is never let in by one it could not go into.
            const auto unlocked = std::min<std::size_t>(
                static_cast<std::size_t>(std::max(0, UIBagPop::NumRingSlot())), hero.equipments.size());
            // The limit is clamped to between 0 and the number of slots, so a negative count finds
            // nothing and a large one cannot read past the end. The lowest free slot wins.
            for (std::size_t i = 0; i < unlocked; ++i)
                if (IsEmptyHand(hero.equipments[i])) return &hero.equipments[i];
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// The hero takes a new item of that id. A weapon let in by a free hand or ring slot goes into that
// slot (never into a full bag); anything else as the hero obtains an item unequipped.
void GiveToHero(RPlayer& hero, std::int32_t type) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(type);
    if (row == nullptr) return;
    if (RItemManager::IsWeapon(type)) {
        if (std::shared_ptr<RWeapon>* slot = FreeSlotFor(hero, *row); slot != nullptr) {
            std::shared_ptr<RWeapon> weapon = RItemManager::CreateWeapon(type, true);
            if (weapon == nullptr) return;
            if (slot == &hero.rangeWeapon) {
                hero.EquipRangeWeapon(weapon);
            } else if (slot == &hero.meleeWeapon) {
                hero.EquipMeleeWeapon(weapon);
            } else {
                // The distance from the first slot is the slot's index: &equipments[2] - data() is
                // 2.
                hero.EquipEquipment(static_cast<int>(slot - hero.equipments.data()), weapon);
            }
            return;
        }
    }
    // Reached by items that are not weapons and by weapons without a free slot. GetItem has asked
    // Warning about room before it comes here.
    hero.ObtainAnItem(type, false, true);
}

}  // namespace

// --- pickups -----------------------------------------------------------------------------------------

void DropItemManager::Schedule(const char* templateName, const engine::Vector3& pos, int count, float step,
                               bool autoCollect, float& t) {
    // With count 3 the drops fire at kFirstDropDelay plus 0, 1 and 2 steps, and t ends at plus 3,
    // one step past the last. With a count of 0 or less no timer is made and t stays at the first
    // delay.
    t = kFirstDropDelay;
    for (int i = 0; i < count; ++i) {
        auto timer = RTimerManager::AddTimer(t, [templateName, pos, autoCollect] {
            engine::SceneObject* go = RSpawnPool::Spawn(templateName, nullptr, true,
                                                        pos + engine::Vector3(0.0f, kDropLift, 0.0f), false);
            RDropItem* pickup = go != nullptr ? go->GetComponent<RDropItem>() : nullptr;
            if (pickup == nullptr) return;
            // A pickup joins the list only when its timer fires; until then neither counts nor
            // searches see it.
            state->dropItems.emplace_back(pickup);
            if (autoCollect) pickup->SetAutoCollect(false);
        });
        if (timer != nullptr) state->_dropTimers.push_back(std::move(timer));
        t += step;
    }
    // Timers that have fired are no longer needed for cancelling.
    std::erase_if(state->_dropTimers,
                  [](const std::shared_ptr<RTimer>& timer) { return timer->GetClearFlag(); });
    // Overlapping calls keep the latest end, so a short drop scheduled after a long one does not
    // make IsAllDropDone true too early.
    state->_lastDropTime = std::max(state->_lastDropTime, engine::Time::GetTime() + t);
}

float DropItemManager::DropCoins(const engine::Vector3& pos, int count, bool autoCollect) {
    float t = kFirstDropDelay;
    Schedule(kCoinTemplate, pos, count, kCoinInterval, autoCollect, t);
    // Counted when scheduled, before a coin has appeared; a negative count adds nothing.
    state->coinsDropped += std::max(0, count);
    // A delay from now, not a clock time, and one interval past the last coin.
    return t;
}

void DropItemManager::DropHearts(const engine::Vector3& pos, int count) {
    float t = kFirstDropDelay;
    Schedule(kHeartTemplate, pos, count, kHeartInterval, false, t);
}

void DropItemManager::DropCrystals(const engine::Vector3& pos, int count) {
    // Without an active item nothing is scheduled and _lastDropTime stays as it was.
    if (RPlayer::ActiveItemList().empty()) return;
    float t = kFirstDropDelay;
    Schedule(kCrystalTemplate, pos, count, kCrystalInterval, false, t);
}

bool DropItemManager::IsAllDropDone() {
    // Tells that the scheduled time has passed, not that the pickups were collected;
    // PickableItemCount answers that.
    return engine::Time::GetTime() > state->_lastDropTime;
}

void DropItemManager::CollectAllCoins() {
    // Reaches only coins that have already spawned; those whose timers are still running are not
    // in the list.
    for (const auto& ref : state->dropItems)
        if (RDropItem* pickup = ref.Get();
            pickup != nullptr && pickup->dropItemType == DropItemTypeEnum::Coin)
            pickup->SetAutoCollect(true);
}

int DropItemManager::PickableItemCount() {
    // Entries stay in the list until Update removes them, so those already gone or waiting to
    // despawn must be filtered out here.
    return static_cast<int>(std::count_if(state->dropItems.begin(), state->dropItems.end(),
                                          [](const auto& ref) {
                                              const RDropItem* pickup = ref.Get();
                                              return pickup != nullptr && !pickup->waitDespawn &&
                                                     pickup->isPickable;
                                          })) +
           state->pickableItems;
}

bool DropItemManager::ItemOnGround() {
    return PickableItemCount() > 0;
}

RDropItem* DropItemManager::GetNearestDropItem(const engine::Vector3& checkPos, bool noCoin) {
    RDropItem* nearest = nullptr;
    // The starting value is also the limit: a pickup at exactly this distance or beyond is not
    // found, and with none nearer the result is null.
    float best = kSearchDistance;
    for (const auto& ref : state->dropItems) {
        RDropItem* pickup = ref.Get();
        if (pickup == nullptr || pickup->waitDespawn) continue;
        if (noCoin && pickup->dropItemType == DropItemTypeEnum::Coin) continue;
        const float d = glm::distance(pickup->GetTransform().GetPosition(), checkPos);
        if (d < best) {
            best = d;
            nearest = pickup;
        }
    }
    return nearest;
}

void DropItemManager::DestroyAllDropItems() {
    // The timers go first, since one left running would spawn a pickup after the ground was
    // cleared.
    for (auto& timer : state->_dropTimers)
        RTimerManager::RemoveTimer(timer);
    state->_dropTimers.clear();
    for (const auto& ref : state->dropItems)
        if (RDropItem* pickup = ref.Get(); pickup != nullptr) RSpawnPool::Despawn(&pickup->GetObject());
    state->dropItems.clear();
    // The lowest float lies before any clock time, so IsAllDropDone becomes true at once.
    state->_lastDropTime = std::numeric_limits<float>::lowest();
    state->pickableItems = 0;
}

int& DropItemManager::PickableItems() {
    return state->pickableItems;
}

const std::vector<engine::Ref<RDropItem>>& DropItemManager::dropItems() {
    return state->dropItems;
}

float DropItemManager::GetLastDropTime() {
    return state->_lastDropTime;
}

int DropItemManager::GetCoinsDropped() {
    return state->coinsDropped;
}

// --- the frame -----------------------------------------------------------------------------------------

void DropItemManager::Update() {
    // A pause holds the ground items too: they stop turning, and the pop-up neither opens nor
    // closes.
    if (RUnitManager::IsTimePaused()) return;
    auto& pickups = state->dropItems;
    // Walks backwards, so erasing entry i does not shift the ones still to visit. With three
    // entries i runs 2, 1, 0, and an empty list skips the loop.
    for (std::size_t i = pickups.size(); i-- > 0;) {
        RDropItem* pickup = pickups[i].Get();
        if (pickup == nullptr) {
            pickups.erase(pickups.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (pickup->waitDespawn) {
            RSpawnPool::Despawn(&pickup->GetObject());
            pickups.erase(pickups.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            pickup->RUpdate();
        }
    }
    UpdateGroundItems();
}

void DropItemManager::UpdateGroundItems() {
    const RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return;
    // Removes entries whose object was destroyed elsewhere; the loops below use obj without
    // testing it.
    std::erase_if(state->ItemDic, [](const GroundItem& g) { return g.obj.Get() == nullptr; });
    if (state->ItemDic.empty()) {
        // The flag limits the closing to the frame in which the last item went. Both pop-ups are
        // closed because isInBattle may have changed since one was opened.
        if (_isItemPopOpen) {
            _isItemPopOpen = false;
            RUIManager::CloseUI(UIName::UIItemPickPop);
            RUIManager::CloseUI(UIName::UISimpleItemPickPop);
        }
        return;
    }

    const engine::Vector3 heroPos = hero->GetTransform().GetPosition();
    const GroundItem* nearest = nullptr;
    float best = kGroundItemReach;
    for (const GroundItem& ground : state->ItemDic) {
        const float d = glm::distance(ground.obj->GetTransform().GetPosition(), heroPos);
        if (d < best) {
            best = d;
            nearest = &ground;
        }
    }
    if (nearest != nullptr) {
        _isItemPopOpen = true;
        // The pop-up opens only when the nearest item changes, not on every frame the hero stands
        // beside it.
        if (nearest->obj.Get() != state->activeObj.Get()) {
            state->activeObj = nearest->obj;
            // The fields are filled before the pop-up opens, so it finds the new item's texts.
            ShowPayload(*nearest->item);
            RUIManager::OpenUI(RUnitManager::isInBattle() ? UIName::UISimpleItemPickPop
                                                          : UIName::UIItemPickPop);
        }
    } else if (_isItemPopOpen) {
        _isItemPopOpen = false;
        RUIManager::CloseUI(UIName::UIItemPickPop);
        RUIManager::CloseUI(UIName::UISimpleItemPickPop);
        // Forgetting the item lets the pop-up open again when the hero comes back to the same one;
        // otherwise it would still compare as unchanged.
        state->activeObj = nullptr;
    }

    // Scaled by the frame's duration, so the turning speed does not depend on the frame rate.
    const float turn = kGroundItemTurn * engine::Time::DeltaTime();
    for (const GroundItem& ground : state->ItemDic) {
        engine::Transform& transform = ground.obj->GetTransform();
        transform.RotateAround(transform.GetPosition(), engine::kUp, turn);
    }
}

void DropItemManager::ShowPayload(const RItem& item) {
    const RItemDataData& row = item.data;
    state->ItemType = item.itemType;
    state->ItemImageName = row.Name;
    // A row named "Bow" gives the keys ITEM_NAME_BOW and ITEM_DESC_BOW, while the image name keeps
    // the row's own case.
    state->ItemName = engine::Localization::GetTranslation("ITEM_NAME_" + Upper(row.Name));
    state->ItemDesc = engine::Localization::GetTranslation("ITEM_DESC_" + Upper(row.Name));
    state->ItemEffect = StoreManager::GetItemEffectString2(row);
    state->ItemRarity = row.Rarity;
}

// --- ground items ----------------------------------------------------------------------------------------

std::int32_t DropItemManager::CreateDropItem(const engine::Vector3& pos,
                                             RItemManager::RItemPoolTypeEnum pool) {
    std::vector<RItemManager::PoolItem> items;
    const std::int32_t total = RItemManager::CreateRuntimeItemPool(pool, items);
    const std::int32_t id = RItemManager::DrawFromPool(items, total);
    // A draw without a valid id places nothing and is reported as 0.
    if (id <= 0) return 0;
    // The height of pos is dropped before the clamp; the overload that takes an id adds it back
    // after its own clamp.
    const engine::Vector3 ground = MapBoundary::FixGroundPosition({pos.x, 0.0f, pos.z});
    return CreateDropItem(ground, id, pool);
}

std::int32_t DropItemManager::CreateDropItem(const engine::Vector3& pos, std::int32_t type,
                                             RItemManager::RItemPoolTypeEnum sourcePool) {
    if (type <= 0) return 0;
    auto item = std::make_shared<RItem>();
    // Done before the holder is created, so an id that fails leaves no empty object in the world.
    if (!item->Init(type)) return 0;
    item->sourcePool = sourcePool;

    engine::SceneObject* holder = engine::Runtime::Current().GetWorld().CreateObject("GroundItem");
    engine::Transform& transform = holder->GetTransform();
    transform.SetPosition(MapBoundary::FixGroundPosition({pos.x, 0.0f, pos.z}) +
                          engine::Vector3(0.0f, pos.y, 0.0f));
    transform.SetLocalScale(engine::Vector3(kGroundItemScale));
    // Without a prefab the item still lies there and can be taken; it only lacks its model.
    if (const auto prefab = RAssetManager::LoadPrefab(item->data.Name); prefab != nullptr) {
        engine::SceneObject* model = engine::Instantiate(*prefab, &transform, false);
        model->GetTransform().SetLocalPosition({0.0f, kGroundModelLift, 0.0f});
        RItemManager::NormalizeItemSize(type, model->GetTransform(), kGroundItemScale);
    }
    if (engine::ParticleSystem* aura =
            RRenderUtils::SpawnParticle(AuraOf(item->data.Rarity), false, &transform);
        aura != nullptr)
        aura->GetTransform().Rotate({-90.0f, 0.0f, 0.0f});
    // The item moves into the entry, so `item` is null from here on.
    state->ItemDic.push_back({holder, std::move(item)});
    return type;
}

// True means the hero can take the item. A hand weapon or ring needs a free slot of its category
// or room in the bag, an active item needs room among the active items, and other known kinds
// pass. No hero, or a weapon without a data row, gives false.
bool DropItemManager::Warning(std::int32_t itemType) {
    RPlayer* hero = RPlayer::Instance();
    if (hero == nullptr) return false;
    if (RItemManager::IsWeapon(itemType)) {
        const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
        if (row == nullptr) return false;
        const auto category = static_cast<RWeapon::CategoryEnum>(row->ItemCategory);
        if (category != RWeapon::CategoryEnum::Ranged && category != RWeapon::CategoryEnum::Melee &&
            category != RWeapon::CategoryEnum::Equipment)
            return true;
        // The free slot is asked first, so a full bag does not stop a weapon that goes straight
        // into an empty hand.
        return FreeSlotFor(*hero, *row) != nullptr || UIBagPop::CheckWeaponCapacity();
    }
    if (RItemManager::IsActiveItem(itemType)) return UIBagPop::CheckItemCapacity();
    return true;
}

void DropItemManager::GetItem() {
    RPlayer* hero = RPlayer::Instance();
    auto it = std::find_if(state->ItemDic.begin(), state->ItemDic.end(), [](const GroundItem& g) {
        // The null test matters: without it, an entry whose object is gone would match when there
        // is no active item.
        return g.obj.Get() != nullptr && g.obj.Get() == state->activeObj.Get();
    });
    if (hero == nullptr || it == state->ItemDic.end()) return;
    const std::int32_t id = it->item->itemType;
    // A refusal leaves the item on the ground and still active, so it can be tried again.
    if (!Warning(id)) return;
    GiveToHero(*hero, id);

    if (RItemManager::IsWeapon(id) && it->item->data.ItemCategory == kRingCategory) {
        if (GameEventManager* events = GameEventManager::Instance();
            events != nullptr && !events->IsDone(kEquipmentTutorial)) {
            // Marked as done before the delay, so a second ring taken in the meantime does not
            // start another timer.
            events->SetDone(kEquipmentTutorial);
            RTimerManager::AddTimer(kTutorialDelay, [] {
                // Looked up again when the timer fires, as the manager of the moment of pickup may
                // be gone by then.
                if (GameEventManager* manager = GameEventManager::Instance(); manager != nullptr)
                    manager->DoTutorial(kEquipmentTutorial);
            });
        }
    }
    // Saved before the erase, which makes `it` invalid.
    engine::SceneObject* holder = it->obj.Get();
    state->ItemDic.erase(it);
    engine::Runtime::Current().GetWorld().Destroy(holder);
    state->activeObj = nullptr;
    engine::AudioManager::PlaySound(kPickupSound);
}

engine::SceneObject* DropItemManager::GetNearestUnitDrop(const engine::Vector3& checkPos) {
    engine::SceneObject* nearest = nullptr;
    float best = kSearchDistance;
    for (const GroundItem& ground : state->ItemDic) {
        engine::SceneObject* obj = ground.obj.Get();
        // Tested here because an object may have been destroyed since UpdateGroundItems last
        // removed dead entries.
        if (obj == nullptr) continue;
        const float d = glm::distance(obj->GetTransform().GetPosition(), checkPos);
        if (d < best) {
            best = d;
            nearest = obj;
        }
    }
    return nearest;
}

void DropItemManager::DestroyItem(engine::SceneObject* obj) {
    if (obj == nullptr) return;
    const auto before = state->ItemDic.size();
    std::erase_if(state->ItemDic, [obj](const GroundItem& g) { return g.obj.Get() == obj; });
    // Destroys obj only if it was in the list; any other object passed in is left alone.
    if (state->ItemDic.size() != before) engine::Runtime::Current().GetWorld().Destroy(obj);
}

void DropItemManager::DestroyAllItem() {
    for (const GroundItem& ground : state->ItemDic)
        if (engine::SceneObject* obj = ground.obj.Get(); obj != nullptr)
            engine::Runtime::Current().GetWorld().Destroy(obj);
    // An open pop-up is not closed here; the next UpdateGroundItems with a hero sees the empty
    // list and closes it.
    state->ItemDic.clear();
}

const std::vector<DropItemManager::GroundItem>& DropItemManager::ItemDic() {
    return state->ItemDic;
}

engine::SceneObject* DropItemManager::activeObj() {
    return state->activeObj.Get();
}

// Handed out by reference, like the fields below, so a caller can change what is shown;
// ShowPayload overwrites it when another item becomes the nearest.
std::int32_t& DropItemManager::ItemType() {
    return state->ItemType;
}
std::string& DropItemManager::ItemName() {
    return state->ItemName;
}
std::string& DropItemManager::ItemDesc() {
    return state->ItemDesc;
}
std::string& DropItemManager::ItemEffect() {
    return state->ItemEffect;
}
std::string& DropItemManager::ItemImageName() {
    return state->ItemImageName;
}
std::int32_t& DropItemManager::ItemRarity() {
    return state->ItemRarity;
}

STONETOWER_COMPONENT(DropItemManager, c) {
    static_cast<void>(c);
}

}  // namespace Ruvan
