#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // Items the hero may use and some monsters' weapons, by instance id; emptied when a run ends.
    static std::map<std::int32_t, std::shared_ptr<RItem>>& allItems();

    // The coin price of exchanging an item of that rarity at the exchange circle: the base by
    // rarity times (1 + the hero's store discount), less 1 per worn ring 20700, rounded half to
    // even, at least 1.
    static std::int32_t GetExchangeCost(std::int32_t rarity);

    // Fits the model of item `type`, already under a holder of uniform scale `containerScale`, to
    // the holder by its weapon class, item category and id.
    static void NormalizeItemSize(std::int32_t type, engine::Transform& transform, float containerScale);

    // --- item pools ---------------------------------------------------------------------------------

    // One entry of a runtime pool: an item id and its weight for this draw.
    struct PoolItem {
        std::int32_t id = 0;
        std::int32_t weight = 0;
        bool operator==(const PoolItem&) const = default;
    };

    // The table row of a pool: the normal store reads row 1 on level 1 and row 2 later; every other
    // pool its own value.
    static std::int32_t GetPoolID(RItemPoolTypeEnum poolType);
    // The entries whose item has every unlock event of its Events done, in order.
    static std::vector<std::string> RemoveLockedItems(const std::vector<std::string>& items);
    // The entries whose item has another rarity.
    static std::vector<std::string> RemoveItemsWithRarity(const std::vector<std::string>& items,
                                                          RItemRarityEnum rarity);
    // Appends the runtime pool of `pool` to `items`: the row's unlocked entries with their weights
    // fitted to the run (new game plus, what the hero owns, the caps by id), in the row's order,
    // weights of 0 kept; returns the sum of the weights. An entry without an underscore or naming
    // an id without a row counts with weight 0 (logged once).
    static std::int32_t CreateRuntimeItemPool(RItemPoolTypeEnum pool, std::vector<PoolItem>& items);
    // The weighted draw every draw of the game makes: r uniform in [0, total), the first entry whose
    // running sum of weights exceeds r. 0 when total is 0 (nothing is drawn; weight 0 never is).
    static std::int32_t DrawFromPool(const std::vector<PoolItem>& items, std::int32_t total);
    // The id and weight of a pool entry text "ID_WEIGHT"; each half not a number counts 0. False for
    // a text without an underscore.
    static bool ParsePoolEntry(std::string_view text, std::int32_t& id, std::int32_t& weight);
};

}  // namespace Ruvan
