// What the stores ask for: each store map's StoreManager with three pedestals, three price texts
// and a shopkeeper with its "RenewIcon" and "AlertMark", and its free-refresh sign; the rows of the
// store pools, every item they stock with its row and model; the auras, the spawn effect, the
// store's sounds, terms and tutorials, and the ids its prices name.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataTables.h"
#include "items/model/RItemManager.h"
#include "items/stores/DiscountCanvas.h"
#include "items/stores/StoreManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::StoreManager;

template <typename Table>
std::shared_ptr<Table> FindTable(tools::CheckContext& context) {
    return context.Find<Table>(engine::AssetName::Lower(Table::kAssetName), engine::AssetType::Configs);
}

void CheckStoreMap(tools::CheckContext& context, const char* name) {
    const std::string where = std::string("stores: \"") + name + "\"";
    const auto map =
        context.Find<engine::ObjectTemplate>(engine::AssetName::Lower(name), engine::AssetType::Prefabs);
    if (map == nullptr) return;  // the maps check reports it
    const auto* store = map->Root().GetComponent<StoreManager>();
    if (store == nullptr) return context.Problem(where + " has no StoreManager at its root");
    int slots = 0;
    for (const auto& slot : store->ItemSlots)
        slots += slot != nullptr ? 1 : 0;
    int prices = 0;
    for (const auto& price : store->ItemPrice)
        prices += price != nullptr ? 1 : 0;
    if (slots != StoreManager::kNumSlots) context.Problem(where + " has not three pedestals");
    if (prices != StoreManager::kNumSlots) context.Problem(where + " has not three price texts");
    if (store->ShopKeeper == nullptr) {
        context.Problem(where + " has no shopkeeper");
    } else {
        for (const char* child : {StoreManager::kRenewIconName, "AlertMark"})
            if (store->ShopKeeper->GetTransform().Find(child) == nullptr)
                context.Problem(where + ": the shopkeeper has no \"" + child + "\"");
    }
    const auto signs = map->Root().GetComponentsInChildren<Ruvan::DiscountCanvas>(true);
    if (signs.empty() || signs.front()->_panel == nullptr)
        context.Problem(where + " has no free-refresh sign");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Stores) {
    for (const char* name : {"NorStoreMap", "FireStoreMap", "IceStoreMap", "ElectricStoreMap",
                             "PiggyStoreMap", "KubiStoreMap", "PlatoStoreMap"})
        CheckStoreMap(context, name);

    const auto items = FindTable<Ruvan::RItemData>(context);
    const auto pools = FindTable<Ruvan::RItemPoolData>(context);
    if (items == nullptr || pools == nullptr) return context.Problem("stores: no item or pool table");
    std::set<int> ids;
    for (const auto& row : items->dataArray)
        ids.insert(row.RItemType);
    const auto nameOf = [&items](int id) {
        for (const auto& row : items->dataArray)
            if (row.RItemType == id) return row.Name;
        return std::string();
    };
    for (const int pool : {1, 2, 30, 31, 32, 33, 34, 35}) {
        const Ruvan::RItemPoolDataData* row = nullptr;
        for (const auto& r : pools->dataArray)
            if (r.RItemPoolType == pool) row = &r;
        if (row == nullptr) {
            context.Problem("stores: no store pool row " + std::to_string(pool));
            continue;
        }
        for (const std::string& entry : row->RItemList) {
            int id = 0;
            int weight = 0;
            Ruvan::RItemManager::ParsePoolEntry(entry, id, weight);
            if (!ids.contains(id)) {
                context.Problem("stores: pool " + std::to_string(pool) + " stocks " + std::to_string(id) +
                                ", which has no item row");
            } else if (!context.Exists(engine::AssetName::Lower(nameOf(id)), engine::AssetType::Prefabs)) {
                context.Problem("stores: no model \"" + nameOf(id) + "\" for item " + std::to_string(id));
            }
        }
    }
    for (const int id : {StoreManager::kTowerRepair, StoreManager::kTowerStone, StoreManager::kBagPatch,
                         StoreManager::kRingCase, StoreManager::kHagglerRing})
        if (!ids.contains(id)) context.Problem("stores: no item row " + std::to_string(id));

    for (const char* effect : {StoreManager::kAuraCommon, StoreManager::kAuraRare, StoreManager::kAuraEpic,
                               StoreManager::kAuraLegendary, StoreManager::kSpawnEffect})
        context.CheckParticle(effect, "stores: effect");
    for (const char* sound : {StoreManager::kRenewSound, StoreManager::kClickSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("stores: no sound \"") + sound + "\"");
    if (!engine::Localization::HasTerm(StoreManager::kNotEnoughMoney))
        engine::Localization::LoadContentTerms();
    for (const char* term : {StoreManager::kNotEnoughMoney, "TELEPORTING"})
        if (!engine::Localization::HasTerm(term)) context.Problem(std::string("stores: no term ") + term);
    if (const auto events = FindTable<Ruvan::RGameEventData>(context)) {
        std::set<int> eids;
        for (const auto& row : events->dataArray)
            eids.insert(row.EventID);
        for (const int eid : {StoreManager::kTutorialSellItems, StoreManager::kTutorialFreeRenew})
            if (!eids.contains(eid)) context.Problem("stores: no game event " + std::to_string(eid));
    }
}
