// The unit manager's saved run: the run written to "/last_run.dat" in the rooms and read back when a
// run is continued. The state lives in RUnitManager.cpp; the record is RunDataClass.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Files.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/data/RDataSaver.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/GoldCount.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "items/stores/StoreManager.h"
#include "items/totems/TotemSlot.h"
#include "npcs/tower/StoneTower.h"
#include "units/manager/RUnitManager.h"
#include "units/manager/RunDataClass.h"
#include "units/rooms/MysticSpringMap.h"
#include "units/rooms/PlatoCircleRoom.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using M = RUnitManager;
using Pool = RItemManager::RItemPoolTypeEnum;
using Items = std::optional<std::vector<std::int32_t>>;

// The id written for an empty weapon or ring slot; RestoredWeapon turns it back into no weapon.
constexpr std::int32_t kNoWeapon = static_cast<std::int32_t>(RItemManager::RItemTypeEnum::NoWeapon);
constexpr std::int32_t kLastTheme = static_cast<std::int32_t>(M::SceneAttributeEnum::Cyber);
// The limits for a saved room number. The first room also divides rooms from battle scenes: a
// LastScene below it counts as left during a battle.
constexpr std::int32_t kFirstRoom = static_cast<std::int32_t>(M::MapPrefabEnum::NorStoreMap);
constexpr std::int32_t kLastRoom = static_cast<std::int32_t>(M::MapPrefabEnum::MysticSpringMap);

// The seven store pools with their renew counter and stock in the record.
struct StoreFields {
    // The fields are pointers to members of the record, so Record and LoadRunData walk the same
    // table and cannot pair a pool with another store's fields. A new store needs one row here and
    // a larger array size.
    Pool pool;
    // Despite its name this field holds the store's renew count, as read from and given back to
    // StoreManager.
    std::int32_t RunDataClass::*discount;
    Items RunDataClass::*items;
};
constexpr std::array<StoreFields, 7> kStores{{
    {Pool::NormalStore, &RunDataClass::NormalStoreDiscount, &RunDataClass::NormalStoreItems},
    {Pool::FireStore, &RunDataClass::FireStoreDiscount, &RunDataClass::FireStoreItems},
    {Pool::IceStore, &RunDataClass::IceStoreDiscount, &RunDataClass::IceStoreItems},
    {Pool::ElectricStore, &RunDataClass::ElectricStoreDiscount, &RunDataClass::ElectricStoreItems},
    {Pool::PiggyStore, &RunDataClass::PiggyStoreDiscount, &RunDataClass::PiggyStoreItems},
    {Pool::KubiStore, &RunDataClass::KubiStoreDiscount, &RunDataClass::KubiStoreItems},
    {Pool::PlatoStore, &RunDataClass::PlatoStoreDiscount, &RunDataClass::PlatoStoreItems},
}};

// An empty list is stored as absent, and the restoring code skips absent lists.
Items NullWhenEmpty(std::vector<std::int32_t> values) {
    if (values.empty()) return std::nullopt;
    return values;
}

std::int32_t IdOf(const std::shared_ptr<RWeapon>& weapon) {
    return weapon == nullptr ? kNoWeapon : weapon->itemType;
}

// An id the file names that the item table lacks is skipped, named in the log.
bool KnownItem(std::int32_t id) {
    if (RDataSaver::RItemDataDic().TryGet(id) != nullptr) return true;
    engine::Log::Warning(engine::Format("{0}: item {1} has no row; skipped", M::GetRunDataPath(), id));
    return false;
}

// The same check for units: a type without a row is logged and left out, so one bad entry does not
// stop the rest of the run from loading.
bool KnownUnit(std::int32_t type) {
    if (RDataSaver::RUnitDataDic().TryGet(type) != nullptr) return true;
    engine::Log::Warning(engine::Format("{0}: unit type {1} has no row; skipped", M::GetRunDataPath(), type));
    return false;
}

// An exchanged item lying in a room, kept when the item table knows it.
std::int32_t KnownReward(std::int32_t id) {
    // Zero or a negative id means nothing was exchanged and gives 0 without a log line; the table
    // is asked just for positive ids.
    return id > 0 && KnownItem(id) ? id : 0;
}

std::shared_ptr<RWeapon> RestoredWeapon(std::int32_t id, const float* durability) {
    // Empty slots are sorted out before KnownItem, which would otherwise log a warning for them. A
    // null result tells the caller to leave the slot as it is.
    if (id <= 0 || id == kNoWeapon || !KnownItem(id)) return nullptr;
    std::shared_ptr<RWeapon> weapon = RItemManager::CreateWeapon(id, true);
    // A null durability, as passed for rings, keeps the value the new weapon was created with.
    if (weapon != nullptr && durability != nullptr) weapon->durability = *durability;
    return weapon;
}

// Returns 0 for an absent list or one shorter than the index, so arrays of unequal length in the
// file do not lead to a read past the end.
float At(const std::optional<std::vector<float>>& values, std::size_t i) {
    return values && i < values->size() ? (*values)[i] : 0.0f;
}

RunDataClass Record() {
    RunDataClass data;
    data.NewGamePlus = M::NewGamePlusCount();
    data.LevelIndex = M::ThisLevelNum();
    data.WaveIndex = M::ThisWaveNum();
    data.SceneID = static_cast<std::int32_t>(M::ThisScene());
    data.StoreID = static_cast<std::int32_t>(M::CurrentScene());
    // Stored as time elapsed, since the clock's value means nothing in another session.
    // LoadRunData subtracts it from the clock again: a run begun at 100 and saved at 700 stores
    // 600, and loaded at 50 it gets a start of -550, so 600 have still passed.
    data.RunTimer = engine::Time::GetTime() - M::runTimer();
    data.StartDifficulty = M::StartDifficulty();
    data.KillCount = M::KillCount();
    data.DamageAmount = M::DamageAmount();
    data.CoinCount = M::CoinCount();
    data.PurchaseCount = M::PurchaseCount();
    data.RenewStoreCount = M::RenewStoreCount();
    data.LoadRunCount = M::LoadRunCount();
    for (const StoreFields& store : kStores) {
        data.*store.discount = StoreManager::GetRenewCount(store.pool);
        // A missing or empty stock stays absent in the record, and loading then hands the store a
        // null list.
        if (const std::vector<std::int32_t>* stock = StoreManager::GetStoreItemList(store.pool);
            stock != nullptr && !stock->empty())
            data.*store.items = *stock;
    }
    data.PlatoCircleExchangedItem = PlatoCircleRoom::ExchangedItemType();
    data.MisticSpringExchangedItem = MysticSpringMap::ExchangedItemType();
    data.Coins = GoldCount::Coin();
    // Without a hero these fields keep the record's defaults and the rest is still written.
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) {
        // The fraction is cut off: 7.8 is saved as 7, and 0.6 as 0, which RestoreHero raises to 1.
        data.HP = static_cast<std::int32_t>(hero->GetHP());
        data.Mana = hero->GetMana();
        data.Resurrection = hero->resurrection;
        data.heartInBottle = hero->GetHeartInBottle();
        data.manaInBottle = hero->GetManaInBottle();
        data.MeleeWeapon = IdOf(hero->meleeWeapon);
        data.RangeWeapon = IdOf(hero->rangeWeapon);
        data.MeleeWeaponDurability = hero->meleeWeapon == nullptr ? 0.0f : hero->meleeWeapon->durability;
        data.RangeWeaponDurability = hero->rangeWeapon == nullptr ? 0.0f : hero->rangeWeapon->durability;
        std::vector<std::int32_t> rings;
        // Empty ring slots are written as the no-weapon id and not left out, because a ring is put
        // back by its position in this list.
        for (const std::shared_ptr<RWeapon>& ring : hero->equipments)
            rings.push_back(IdOf(ring));
        data.Equipments = NullWhenEmpty(std::move(rings));
        data.PassiveItems = NullWhenEmpty(RPlayer::PassiveItemList());
        std::vector<std::int32_t> actives;
        for (const std::shared_ptr<RActiveItem>& item : RPlayer::ActiveItemList())
            if (item != nullptr) actives.push_back(item->itemType);
        data.ActiveItems = NullWhenEmpty(std::move(actives));
        std::vector<std::int32_t> weapons;
        std::vector<float> durability;
        // An id and its durability are pushed together, and null entries add neither, so the same
        // index names the same weapon in both lists.
        for (const std::shared_ptr<RWeapon>& weapon : RPlayer::WeaponList()) {
            if (weapon == nullptr) continue;
            weapons.push_back(weapon->itemType);
            durability.push_back(weapon->durability);
        }
        if (!weapons.empty()) {
            data.WeaponItems = std::move(weapons);
            data.WeaponDurabilityArray = std::move(durability);
        }
    }
    if (!M::FriendList().empty()) {
        // Familiars belong to what made them and are made again with it.
        data.FriendUnits.emplace();
        data.FriendUnitHPArray.emplace();
        data.FriendUnitPosXArray.emplace();
        data.FriendUnitPosZArray.emplace();
        // The four lists run in parallel: one unit adds one entry to each. The height is not
        // saved, and units come back at height 0. If the friends are familiars alone, the lists
        // are present but empty.
        for (const engine::Ref<RUnit>& ref : M::FriendList()) {
            RUnit* unit = ref.Get();
            if (unit == nullptr || M::IsFamiliar(unit->unitFlag)) continue;
            const engine::Vector3 at = unit->GetObject().GetTransform().GetPosition();
            data.FriendUnits->push_back(unit->RUnitType);
            data.FriendUnitHPArray->push_back(unit->GetHP());
            data.FriendUnitPosXArray->push_back(at.x);
            data.FriendUnitPosZArray->push_back(at.z);
        }
    }
    std::vector<std::int32_t> slots;
    // Just the enabled state is saved. Which totem stands in a slot is worked out on loading from
    // the restored friends.
    for (const TotemSlot& slot : M::TotemSlots())
        slots.push_back(slot.isEnabled ? 1 : 0);
    data.TotemSlotStates = std::move(slots);
    return data;
}

void RestoreHero(RPlayer& hero, const RunDataClass& data) {
    if (auto weapon = RestoredWeapon(data.MeleeWeapon, &data.MeleeWeaponDurability); weapon != nullptr)
        hero.EquipMeleeWeapon(weapon);
    if (auto weapon = RestoredWeapon(data.RangeWeapon, &data.RangeWeaponDurability); weapon != nullptr)
        hero.EquipRangeWeapon(weapon);
    if (data.Equipments) {
        // The saved list and the hero's slots may differ in length; the shorter one sets the
        // limit, and rings beyond it are not equipped.
        const std::size_t count = std::min(data.Equipments->size(), hero.equipments.size());
        for (std::size_t i = 0; i < count; ++i)
            if (auto ring = RestoredWeapon((*data.Equipments)[i], nullptr); ring != nullptr)
                hero.EquipEquipment(static_cast<int>(i), ring);
    }
    if (data.WeaponItems) {
        for (std::size_t i = 0; i < data.WeaponItems->size(); ++i) {
            // The durability list may be absent or shorter than the weapon list. Such a weapon
            // keeps the durability it was created with.
            const bool hasDurability = data.WeaponDurabilityArray && i < data.WeaponDurabilityArray->size();
            const float* durability = hasDurability ? &(*data.WeaponDurabilityArray)[i] : nullptr;
            const std::int32_t id = (*data.WeaponItems)[i];
            // A skipped weapon still uses up its index, so the next one reads its own durability.
            if (id <= 0 || !KnownItem(id)) continue;
            std::shared_ptr<RWeapon> weapon = RItemManager::CreateWeapon(id, true);
            if (weapon == nullptr) continue;
            if (durability != nullptr) weapon->durability = *durability;
            hero.AddWeapon(weapon, false);
        }
    }
    if (data.ActiveItems)
        for (std::int32_t id : *data.ActiveItems)
            if (KnownItem(id))
                if (std::shared_ptr<RActiveItem> item = RItemManager::CreateActiveItem(id); item != nullptr)
                    hero.AddActiveItem(item);
    if (data.PassiveItems)
        for (std::int32_t id : *data.PassiveItems)
            if (KnownItem(id)) hero.ObtainAnItem(id, false, false);
    // After the items, whose effects may have changed the maxima. A hero saved alive is alive.
    hero.SetHP(static_cast<float>(std::max(1, data.HP)));
    hero.SetMana(data.Mana);
    // The saved coins, resurrection and bottle values are set after the items as well, so they
    // stand whatever obtaining an item may have changed.
    GoldCount::SetCoin(data.Coins);
    hero.resurrection = data.Resurrection;
    hero.SetHeartInBottle(data.heartInBottle);
    hero.SetManaInBottle(data.manaInBottle);
}

void RestoreFriends(const RunDataClass& data) {
    if (!data.FriendUnits) return;
    for (std::size_t i = 0; i < data.FriendUnits->size(); ++i) {
        const std::int32_t type = (*data.FriendUnits)[i];
        // Missing health is told apart from a saved 0, although At gives 0 for both; both end with
        // the unit's full or created health.
        const bool hasHealth = data.FriendUnitHPArray && i < data.FriendUnitHPArray->size();
        const float health = At(data.FriendUnitHPArray, i);
        // The tower is not created here: SetUpRun made it before loading, so just its health is
        // taken over and its saved position is left unused.
        if (type == M::kStoneTowerType) {
            StoneTower* tower = M::StoneTower().Get();
            if (tower == nullptr) continue;
            // A tower saved without health, or with none left, keeps its full health.
            if (!hasHealth || health <= 0.0f) {
                engine::Log::Warning(
                    engine::Format("{0}: the stone tower has no health saved; it keeps its full health",
                                   M::GetRunDataPath()));
                continue;
            }
            tower->SetHP(health);
            continue;
        }
        if (!KnownUnit(type)) continue;
        const engine::Vector3 at(At(data.FriendUnitPosXArray, i), 0.0f, At(data.FriendUnitPosZArray, i));
        engine::SceneObject* object = M::CreateNPC(M::ClanTypeEnum::Player, type, at);
        if (object == nullptr) continue;
        object->GetTransform().SetForward({0.0f, 0.0f, 1.0f});
        // Without positive saved health the unit keeps what CreateNPC gave it.
        if (health > 0.0f)
            if (RUnit* unit = object->GetComponent<RUnit>(); unit != nullptr) unit->SetHP(health);
    }
}

void RestoreTotemSlots(const RunDataClass& data) {
    if (!data.TotemSlotStates) return;
    std::vector<TotemSlot>& slots = M::TotemSlots();
    // Slots beyond the saved list keep the default state given by SetUpRun, and surplus saved
    // states are ignored.
    const std::size_t count = std::min(slots.size(), data.TotemSlotStates->size());
    for (std::size_t k = 0; k < count; ++k)
        slots[k].isEnabled = (*data.TotemSlotStates)[k] > 0;
    // Links restored totems to their slots again. It relies on RestoreFriends having run, since
    // the totems are recreated there among the friends.
    for (const engine::Ref<RUnit>& ref : M::FriendList()) {
        RUnit* unit = ref.Get();
        if (unit == nullptr || !M::IsTotem(unit->unitFlag)) continue;
        // The index comes from the unit itself; one outside the list is ignored, and the totem
        // stays in the world without a slot.
        const std::int32_t index = TotemSlot::GetTotemSlotIndex(*unit);
        if (index >= 0 && static_cast<std::size_t>(index) < slots.size())
            slots[static_cast<std::size_t>(index)].totem = unit;
    }
}

}  // namespace

void RUnitManager::SaveRunData() {
    engine::Files::Write(GetRunDataPath(), Record().ToJson());
}

// Puts a saved run back in order of need: pass, level and scene, then wave count and wave,
// statistics, stores, and last the hero, friends and totem slots. The hero and tower must exist
// already, as SetUpRun ensures. Returns false when there is no usable record.
bool RUnitManager::LoadRunData() {
    const auto record = engine::Files::ReadRecord(GetRunDataPath(), "the run starts anew in the first store",
                                                  [](std::string_view text, std::string& problem) {
                                                      if (text.empty()) problem = "empty";
                                                      return RunDataClass::FromJson(text, problem);
                                                  });
    // Left before anything is assigned, so EnterFirstStore can start a new run from untouched
    // state.
    if (!record) return false;
    const RunDataClass& data = *record;
    // Read now, because SetCurrentScene below overwrites this preference with the restored room.
    const std::int32_t lastScene = engine::Preferences::GetInt("LastScene", 0);

    NewGamePlusCount() = std::max(data.NewGamePlus, 0);
    ThisLevelNum() = std::clamp(data.LevelIndex, 1, MaxLevelNum);
    ThisScene() = static_cast<SceneAttributeEnum>(std::clamp(data.SceneID, 1, kLastTheme));
    SetCurrentScene(static_cast<MapPrefabEnum>(std::clamp(data.StoreID, kFirstRoom, kLastRoom)));
    // Needs the level and the scene restored above, and in turn sets the limit for the wave below.
    NumWavesInLevel() = GetNumOfWavesInLevel(ThisLevelNum(), SceneAttributeName(ThisScene()));
    // A wave beyond the level's count is cut to the last one: a saved 9 in a level of 5 becomes 5,
    // and StartNextWave then goes on to the next level.
    ThisWaveNum() = std::clamp(data.WaveIndex, 0, NumWavesInLevel());

    runTimer() = engine::Time::GetTime() - data.RunTimer;
    StartDifficulty() = data.StartDifficulty;
    KillCount() = data.KillCount;
    DamageAmount() = data.DamageAmount;
    CoinCount() = data.CoinCount;
    PurchaseCount() = data.PurchaseCount;
    RenewStoreCount() = data.RenewStoreCount;
    // Left during a battle (or before any room was recorded): one more continued battle.
    LoadRunCount() = lastScene < kFirstRoom ? data.LoadRunCount + 1 : data.LoadRunCount;

    // A count of 0 or less is not passed on, so the store keeps the one it has.
    for (const StoreFields& store : kStores)
        if (data.*store.discount > 0) StoreManager::SetRenewCount(store.pool, data.*store.discount);
    for (const StoreFields& store : kStores) {
        const Items& stock = data.*store.items;
        std::vector<std::int32_t> known;
        if (stock)
            for (std::int32_t id : *stock)
                known.push_back(id > 0 && !KnownItem(id) ? 0 : id);
        StoreManager::SetStoreItemList(store.pool, stock ? &known : nullptr);
    }
    PlatoCircleRoom::ExchangedItemType() = KnownReward(data.PlatoCircleExchangedItem);
    MysticSpringMap::ExchangedItemType() = KnownReward(data.MisticSpringExchangedItem);

    // The hero goes first, then the friends, then the slots, which search the friend list for
    // their totems.
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) RestoreHero(*hero, data);
    RestoreFriends(data);
    RestoreTotemSlots(data);
    return true;
}

void RUnitManager::ClearRunData() {
    // Cleared even when there is no file, so the next set-up begins a new run.
    isLoadRun() = false;
    if (HasRunData()) engine::Files::Delete(GetRunDataPath());
}

}  // namespace Ruvan
