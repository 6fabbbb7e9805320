// What the hero owns: the two hands, the ring slots, the bag and the active and passive lists;
// taking, equipping and picking up items, granting one by id, and the counts the pools ask for.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Log.h"
#include "framework/data/RDataSaver.h"
#include "framework/timers/RTimerManager.h"
#include "hero/player/PassiveItemEffects.h"
#include "hero/player/PlayerAttribute.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingPage.h"
#include "units/events/GameEventManager.h"

namespace Ruvan {
namespace {

using CategoryEnum = RWeapon::CategoryEnum;
using ClassEnum = RWeapon::ClassEnum;

// The tutorials that taking an item may start, and how long after.
constexpr std::int32_t kMeleeTutorial = 10001;
constexpr std::int32_t kActiveItemTutorial = 10002;
constexpr std::int32_t kChargedAttackTutorial = 10004;
constexpr float kTutorialDelay = 0.5f;
// The on-screen active-item slots.
constexpr std::size_t kItemSlots = 3;

// A null pointer reads as id 0, so the equip methods can compare an unset hand or slot with the
// next item without a check of their own.
std::int32_t IdOf(const std::shared_ptr<RWeapon>& weapon) {
    return weapon != nullptr ? weapon->itemType : 0;
}

// A null weapon is of no class, so the answer is false for it whatever class is asked.
bool Is(const std::shared_ptr<RWeapon>& weapon, ClassEnum c) {
    return weapon != nullptr && weapon->GetClass() == c;
}

// An entry "id_weight" of an item pool names that id.
bool NamesId(std::string_view entry, std::int32_t id) {
    // Without an underscore find gives npos and substr keeps the whole entry, so "1203" names 1203
    // just as "1203_5" does.
    const std::size_t underscore = entry.find('_');
    const std::string_view idText = entry.substr(0, underscore);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), value);
    // The number must fill the whole text before the underscore: "12a_5" parses as 12 but stops
    // short of the end and is refused, and an empty text fails with an error. The weight is not
    // read.
    return error == std::errc() && end == idText.data() + idText.size() && value == id;
}

// The hero's weapon pool lists the id.
bool IsHeroWeapon(std::int32_t id) {
    const std::int32_t key = RItemManager::GetPoolID(RItemManager::RItemPoolTypeEnum::PlayerWeapons);
    const RItemPoolDataData* pool = RDataSaver::RItemPoolDataDic().TryGet(key);
    // With no pool row no weapon counts as the hero's, and PickupItem then leaves every weapon
    // alone.
    if (pool == nullptr) return false;
    return std::ranges::any_of(pool->RItemList,
                               [id](const std::string& entry) { return NamesId(entry, id); });
}

}  // namespace

// --- taking and equipping ----------------------------------------------------------------------------

void RPlayer::AddWeapon(const std::shared_ptr<RWeapon>& weapon, bool equipNow) {
    // ObtainAnItem hands over the result of CreateWeapon unchecked, so a null has to stop here,
    // before its category is read.
    if (weapon == nullptr) return;
    std::vector<std::shared_ptr<RWeapon>>& bag = WeaponList();
    switch (weapon->GetCategory()) {
        case CategoryEnum::Ranged:
            // An empty ranged hand is filled even when equipNow is false; only a hand already in
            // use sends the newcomer to the bag.
            if (!IsEmpty(rangeWeapon) && !equipNow) {
                bag.push_back(weapon);
                return;
            }
            // The replaced weapon must reach the bag before the equip call overwrites rangeWeapon,
            // or the hero would lose it. The placeholder for an empty hand is not stored.
            if (!IsEmpty(rangeWeapon)) bag.push_back(rangeWeapon);
            EquipRangeWeapon(weapon);
            // A wand that went to the bag has returned above, so this tutorial waits for one that
            // is really in the hand.
            if (weapon->GetClass() == ClassEnum::ChargedWand) ShowTutorialLater(kChargedAttackTutorial);
            return;
        case CategoryEnum::Melee:
            // Unlike the ranged hand, an empty melee hand is filled unasked only while
            // isAutoEquip() holds; otherwise the weapon waits in the bag until equipNow is given.
            if ((!IsEmpty(meleeWeapon) || !isAutoEquip()) && !equipNow) {
                bag.push_back(weapon);
                return;
            }
            if (!IsEmpty(meleeWeapon)) bag.push_back(meleeWeapon);
            EquipMeleeWeapon(weapon);
            ShowTutorialLater(kMeleeTutorial);
            return;
        default:
            if (!equipNow) {
                bag.push_back(weapon);
                return;
            }
            if (weapon->GetCategory() != CategoryEnum::Equipment) return;
            // The first empty ring slot the bag has unlocked, else the bag.
            const int unlocked = std::min(UIBagPop::NumRingSlot(), NumEquipments);
            // With NumRingSlot() at 2 only slots 0 and 1 are tried, and a ring that finds both
            // taken goes to the bag. A worn ring is not swapped out here, and the minimum keeps
            // the index inside equipments whatever the bag screen reports.
            for (int i = 0; i < unlocked; ++i) {
                if (IsEmpty(equipments[static_cast<std::size_t>(i)])) {
                    EquipEquipment(i, weapon);
                    return;
                }
            }
            bag.push_back(weapon);
            return;
    }
}

void RPlayer::EquipMeleeWeapon(const std::shared_ptr<RWeapon>& weapon) {
    // Null means "empty the hand" and becomes the no-weapon item, which has an id and attributes
    // handled like any other. If even that cannot be had, the hand stays as it was.
    const std::shared_ptr<RWeapon> next = weapon != nullptr ? weapon : RItemManager::GetNoWeapon();
    if (next == nullptr) return;
    // Attributes change hands only when the id does, so equipping another copy of the same weapon
    // leaves them alone. The old ones are taken back while meleeWeapon still points to the
    // outgoing weapon.
    if (IdOf(meleeWeapon) != next->itemType) {
        if (meleeWeapon != nullptr) PlayerAttribute::RemovePlayerAttribute(meleeWeapon->itemType, true);
        PlayerAttribute::SetPlayerAttribute(next->itemType, true);
    }
    meleeWeapon = next;
    if (IsEmpty(next)) {
        SetNoWeapon();
    } else {
        UpdateCurrentWeapon(next->data.Name, !Is(next, ClassEnum::Shield));
    }
    // The shield's remaining durability is used, not a full value, so a worn shield comes back as
    // worn as it was put away. ShieldHit keeps the two numbers in step afterwards.
    if (Is(next, ClassEnum::Shield)) {
        SetExHP(next->durability);
    } else {
        SetExHP(0.0f);
        // Passing true skips the minimum hold time. Without it a shield raised a moment ago would
        // keep its collider enabled after the hand had changed to another weapon.
        LowerShield(true);
    }
    ShowMeleeRange(*next);
    if (IsEmpty(next)) {
        StandOn(_animStand);
    } else {
        // Whatever is neither empty nor a blade takes the two-handed stance, a shield included.
        StandOn(Is(next, ClassEnum::Blade) ? _animStandMelee : _animStandTwoHanded);
    }
    PlayerAttribute::UpdateProjectilePattern();
}

void RPlayer::EquipRangeWeapon(const std::shared_ptr<RWeapon>& weapon) {
    const std::shared_ptr<RWeapon> next = weapon != nullptr ? weapon : RItemManager::GetNoWeapon();
    if (next == nullptr) return;
    // The charge effect and the beams are ended before the swap, even when the new weapon has the
    // same id as the old.
    HideChargeEffect();
    DestroyAllBindingBeams();
    // The same exchange as for the melee hand: the outgoing weapon's attributes leave before the
    // incoming ones are set, and equal ids skip both.
    if (IdOf(rangeWeapon) != next->itemType) {
        if (rangeWeapon != nullptr) PlayerAttribute::RemovePlayerAttribute(rangeWeapon->itemType, true);
        PlayerAttribute::SetPlayerAttribute(next->itemType, true);
    }
    rangeWeapon = next;
    if (IsEmpty(next)) {
        SetNoWeapon();
    } else {
        UpdateCurrentWeapon(next->data.Name, !Is(next, ClassEnum::Bow));
    }
    PlayerAttribute::UpdateProjectilePattern();
}

void RPlayer::EquipEquipment(int index, const std::shared_ptr<RWeapon>& weapon) {
    // An index outside 0 to NumEquipments - 1 is ignored without an error, and nothing changes.
    if (index < 0 || index >= NumEquipments) return;
    const std::shared_ptr<RWeapon> next = weapon != nullptr ? weapon : RItemManager::GetNoWeapon();
    if (next == nullptr) return;
    std::shared_ptr<RWeapon>& slot = equipments[static_cast<std::size_t>(index)];
    // The slot is a reference that is overwritten further down, so the old id is kept here for the
    // attribute exchange and the spring below.
    const std::int32_t old = IdOf(slot);
    if (old != next->itemType) {
        if (slot != nullptr) PlayerAttribute::RemovePlayerAttribute(old, false);
        PlayerAttribute::SetPlayerAttribute(next->itemType, false);
    }
    // Resetting comes before loosening: swapping one shot-speed ring for another in this slot must
    // end on kYoyoSpringLoose, and the reverse order would leave kYoyoSpring.
    if (old == RWeapon::kShotSpeedRing) SetYoyoBallSpringValue(kYoyoSpring);
    if (next->itemType == RWeapon::kShotSpeedRing) SetYoyoBallSpringValue(kYoyoSpringLoose);
    slot = next;
    PlayerAttribute::UpdateProjectilePattern();
}

void RPlayer::RemoveWeapon(const std::shared_ptr<RWeapon>& weapon) {
    std::vector<std::shared_ptr<RWeapon>>& bag = WeaponList();
    // The search compares pointers, so this very object leaves the bag and another weapon with the
    // same id stays. Hands and ring slots are not touched, and a weapon that is not in the bag
    // changes nothing.
    if (const auto it = std::ranges::find(bag, weapon); it != bag.end()) bag.erase(it);
}

void RPlayer::AddActiveItem(const std::shared_ptr<RActiveItem>& item) {
    if (item == nullptr) return;
    // New items join at the end. Those beyond the first kItemSlots are owned and counted, but the
    // two bottle checks below do not see them.
    ActiveItemList().push_back(item);
    // The page may not exist; the item is owned all the same, and only the display is skipped.
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) {
        page->RefreshItemSlots();
        page->ChargeEffect();
    }
    ShowTutorialLater(kActiveItemTutorial);
}

void RPlayer::RemoveActiveItem(const std::shared_ptr<RActiveItem>& item) {
    std::vector<std::shared_ptr<RActiveItem>>& items = ActiveItemList();
    // Erasing moves later items forward, so one from beyond the on-screen slots may slide into
    // them; the refresh follows for that reason.
    if (const auto it = std::ranges::find(items, item); it != items.end()) items.erase(it);
    if (UIGamingPage* page = UIGamingPage::Instance(); page != nullptr) page->RefreshItemSlots();
}

void RPlayer::AddPassiveItem(std::int32_t type) {
    // An unknown id stops here, so the passive list holds no id from this method that lacks a data
    // row.
    if (RDataSaver::RItemDataDic().TryGet(type) == nullptr) {
        engine::Log::Error("error");
        return;
    }
    // Duplicates are kept on purpose of counting: two copies make two entries and set the
    // attributes twice, and Resurrect takes back one entry with one set.
    PassiveItemList().push_back(type);
    PlayerAttribute::SetPlayerAttribute(type, false);
}

void RPlayer::PickupItem(const std::shared_ptr<RItem>& item) {
    // A null item fails both casts and is ignored without a sound, as is a weapon outside the
    // hero's pool.
    if (const auto active = std::dynamic_pointer_cast<RActiveItem>(item); active != nullptr) {
        AddActiveItem(active);
        engine::AudioManager::PlaySound(kPickupSound);
        return;
    }
    // A monster's weapon is not the hero's to take; off the ground already, it is gone.
    if (const auto weapon = std::dynamic_pointer_cast<RWeapon>(item);
        weapon != nullptr && IsHeroWeapon(weapon->itemType)) {
        // With equipNow false a picked-up weapon can fill an empty hand but does not push out the
        // one being held.
        AddWeapon(weapon, false);
        engine::AudioManager::PlaySound(kPickupSound);
    }
}

void RPlayer::ObtainAnItem(std::int32_t type, bool equip, bool /*show*/) {
    // Totems are turned away before the data lookup, so asking for one does nothing and logs
    // nothing.
    if (RItemManager::IsTotem(type)) return;
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(type);
    if (row == nullptr) {
        engine::Log::Error("error");
        return;
    }
    if (RItemManager::IsPassiveItem(type)) {
        // Apply decides whether the item is kept: when it returns false, the id joins no list and
        // sets no attributes here.
        if (PassiveItemEffects::Apply(*this, *row)) AddPassiveItem(type);
    } else if (RItemManager::IsWeapon(type)) {
        AddWeapon(RItemManager::CreateWeapon(type, true), equip);
    } else if (RItemManager::IsActiveItem(type)) {
        const std::shared_ptr<RActiveItem> item = RItemManager::CreateActiveItem(type);
        if (item == nullptr) return;
        // A new active item comes with the mana for one use.
        SetMana(_mana + item->GetCD());
        AddActiveItem(item);
    }
}

// --- counts ------------------------------------------------------------------------------------------------

int RPlayer::CheckEquipment(std::int32_t itemType) const {
    // Slots are counted, so the same ring worn twice gives 2. BodyHit needs only to know whether
    // the result is 0.
    return static_cast<int>(std::ranges::count_if(
        equipments, [itemType](const auto& ring) { return ring != nullptr && ring->itemType == itemType; }));
}

int RPlayer::GetOwnedItemCount(std::int32_t itemType) const {
    const auto sameId = [itemType](const auto& item) {
        return item != nullptr && item->itemType == itemType;
    };
    // The hands add 1 at most between them, so the no-weapon item filling both counts once. An id
    // held in one hand with two more in the bag gives 3.
    int count = sameId(rangeWeapon) || sameId(meleeWeapon) ? 1 : 0;
    count += CheckEquipment(itemType);
    count += static_cast<int>(std::ranges::count_if(WeaponList(), sameId));
    count += static_cast<int>(std::ranges::count_if(ActiveItemList(), sameId));
    // Passive items are stored as bare ids, so they are compared directly and each copy adds 1.
    count += static_cast<int>(std::ranges::count(PassiveItemList(), itemType));
    return count;
}

int RPlayer::GetOwnedGoldenRingCount() const {
    const auto golden = [](const std::shared_ptr<RWeapon>& item) {
        // Both ends of the id range belong to it. Worn rings and those in the bag are added
        // together; the hands are not searched.
        return item != nullptr && item->itemType >= kFirstGoldenRing && item->itemType <= kLastGoldenRing;
    };
    return static_cast<int>(std::ranges::count_if(equipments, golden) +
                            std::ranges::count_if(WeaponList(), golden));
}

int RPlayer::GetOwnedWeaponCount(std::int32_t category, std::int32_t rarity) const {
    const auto matches = [category, rarity](const std::shared_ptr<RWeapon>& item) {
        return item != nullptr && item->data.ItemCategory == category && item->data.Rarity == rarity;
    };
    // Here each hand adds its own 1, and the bag is searched after them; the ring slots are not
    // part of this count.
    int count = (matches(rangeWeapon) ? 1 : 0) + (matches(meleeWeapon) ? 1 : 0);
    count += static_cast<int>(std::ranges::count_if(WeaponList(), matches));
    return count;
}

int RPlayer::GetOwnedActiveItemCount(std::int32_t rarity) const {
    // The whole list counts, including items beyond the on-screen slots.
    return static_cast<int>(std::ranges::count_if(ActiveItemList(), [rarity](const auto& item) {
        return item != nullptr && item->data.Rarity == rarity;
    }));
}

bool RPlayer::HasWandWithRarity(std::int32_t rarity) const {
    const auto wand = [rarity](const std::shared_ptr<RWeapon>& item) {
        return item != nullptr && RItemManager::IsWand(item->itemType) && item->data.Rarity == rarity;
    };
    // The ranged hand is tried first and the bag only if it does not match; the melee hand is not
    // asked.
    return wand(rangeWeapon) || std::ranges::any_of(WeaponList(), wand);
}

bool RPlayer::HasActiveItemWithRarity(std::int32_t rarity) const {
    return GetOwnedActiveItemCount(rarity) > 0;
}

bool RPlayer::IsHeartBottleEquipped() const {
    const auto& items = ActiveItemList();
    // Only items in the on-screen slots count as equipped. With 2 items the search ends at 2, with
    // 5 it ends at 3; without the minimum a short list would be read past its end.
    return std::any_of(items.begin(),
                       items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), kItemSlots)),
                       [](const auto& item) { return item != nullptr && item->itemType == kHeartBottle; });
}

bool RPlayer::IsManaBottleEquipped() const {
    const auto& items = ActiveItemList();
    // The same window of at most kItemSlots items as for the heart bottle, so a mana bottle in
    // fourth place does not count.
    return std::any_of(items.begin(),
                       items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), kItemSlots)),
                       [](const auto& item) { return item != nullptr && item->itemType == kManaBottle; });
}

// --- helpers
// -------------------------------------------------------------------------------------------------

void RPlayer::ShowMeleeRange(const RWeapon& weapon) {
    const ClassEnum c = weapon.GetClass();
    // Only blades and two-handed weapons show their reach; for a shield or an empty hand the
    // outline is hidden.
    if (c != ClassEnum::Blade && c != ClassEnum::TwoHanded) {
        ShowEffect(MeleeRangeOutline, false);
        return;
    }
    const RHitObjectDataData* hit = RDataSaver::RHitObjectDataDic().TryGet(weapon.data.RHitObjectType);
    // A missing hit row gives radius 0, yet the effects are still restarted, so no size from the
    // previous weapon lingers.
    const float radius = hit != nullptr ? hit->radius : 0.0f;
    ShowEffect(MeleeRangeOutline, true);
    if (engine::ParticleSystem* outline = MeleeRangeOutline.Get(); outline != nullptr) {
        outline->shape.radius = radius;
        // Clearing removes particles already emitted at the old radius; playing then starts afresh
        // with the new one.
        outline->Clear();
        outline->Play();
    }
    if (engine::ParticleSystem* glow = MeleeRangeGlow.Get(); glow != nullptr) {
        // The start size is a full width while the hit data holds a radius, so a radius of 1.5
        // becomes a size of 3.
        glow->main.startSize = 2.0f * radius;
        glow->Clear();
        glow->Play();
    }
}

void RPlayer::ShowTutorialLater(std::int32_t eventId) {
    const GameEventManager* events = GameEventManager::Instance();
    if (events == nullptr || events->IsDone(eventId)) return;
    RTimerManager::AddTimer(kTutorialDelay, [eventId] {
        // The manager is looked up again because it may be gone when the timer fires. The callback
        // holds only the event id, so it does not depend on the hero still existing.
        if (GameEventManager* manager = GameEventManager::Instance(); manager != nullptr)
            manager->DoTutorial(eventId);
    });
}

}  // namespace Ruvan
