#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/singletons/RInstance.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Ruvan {

class RActiveItem;
class RItem;
class RWeapon;

// The item services every other part uses: the id ranges, the factories of weapons and active
// items, the shared empty-hand placeholder, the registry of the items the hero may use, the
// exchange price and the fitting of item models into their holders.
class RItemManager : public RInstance<RItemManager> {
  public:
    // Item class by id range; an id in none of them keeps 0, which has no name.
    enum class RItemClassEnum : std::int32_t { Active = 1, Passive = 2, Weapon = 3, Totem = 4 };
    // The item table's Rarity column.
    enum class RItemRarityEnum : std::int32_t {
        NotDefined = 0,
        Common = 1,
        Rare = 2,
        Epic = 3,
        Legendary = 4
    };
    // Item ids that code names; every other id is a plain integer.
    enum class RItemTypeEnum : std::int32_t { None = 0, NoWeapon = 20100 };
    // Item pools: the pool an item was drawn from, the argument of every draw.
    enum class RItemPoolTypeEnum : std::int32_t {
        None = 0,
        NormalStore = 1,
        FireStore = 30,
        IceStore = 31,
        ElectricStore = 32,
        PiggyStore = 33,
        KubiStore = 34,
        PlatoStore = 35,
        PlatoCircle = 36,
        MysticSpring = 40,
        ForestQueen = 100,
        HugeBurbird = 101,
        Balrog = 102,
        Snowman = 103,
        BallLightning = 104,
        Colony = 105,
        ForestKing = 106,
        DarkLord = 107,
        PlayerWeapons = 1000,
        KuchiWeapons = 1001,
        WarshroomWeapons = 1002,
        DarkGuardWeapons = 1003,
        ChaosBox = 10000,
        JuicyWorm = 10001,
        KuchiHorn = 10002,
        GoldenHorn = 10003,
        SilverCaviar = 10004,
        GoldenCaviar = 10005,
        CrystalPowder = 10006,
        CyclopsFire = 20000,
        CyclopsIce = 20001,
        CyclopsElectric = 20002,
        Kubi = 20010,
    };

    // The id ranges; each test stands alone.
    static bool IsActiveItem(std::int32_t type);
    static bool IsWeapon(std::int32_t type);
    static bool IsPassiveItem(std::int32_t type);
    static bool IsTotem(std::int32_t type);
    static bool IsWand(std::int32_t type);
    static bool IsElementalRangeWeapon(std::int32_t type);
    // The class of an id, tested passive, weapon, active, totem in this order; 0 for none.
    static RItemClassEnum ClassOf(std::int32_t type);

    // The weapon class the id needs, initialised from its row and, when the hero may use it,
    // registered in allItems. Null, logged, for an id without a row.
    static std::shared_ptr<RWeapon> CreateWeapon(std::int32_t type, bool isPlayerUseable);
    // A new active item, initialised and registered. Null, logged, for an id without a row.
    static std::shared_ptr<RActiveItem> CreateActiveItem(std::int32_t type);
    // The one weapon 20100 that every empty hand and ring slot holds, made on first use and kept
    // for the process. Null only while the table lacks its row.
    static std::shared_ptr<RWeapon> GetNoWeapon();
    // The item-pool row of a pool: the normal store's by level (level 1, then row 2 from level 2
    // on), every other pool its own.
    static std::int32_t GetPoolID(RItemPoolTypeEnum poolType);

    // Items the hero may use and some monsters' weapons, by instance id; emptied when a run ends.
    static std::map<std::int32_t, std::shared_ptr<RItem>>& allItems();

    // The coin price of exchanging an item of that rarity at the exchange circle: the base by
    // rarity times (1 + the hero's store discount), less 1 per worn ring 20700, rounded half to
    // even, at least 1.
    static std::int32_t GetExchangeCost(std::int32_t rarity);

    // Fits the model of item `type`, already under a holder of uniform scale `containerScale`, to
    // the holder by its weapon class, item category and id.
    static void NormalizeItemSize(std::int32_t type, engine::Transform& transform, float containerScale);
};

}  // namespace Ruvan
