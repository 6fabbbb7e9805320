// What the stores and the safe-house rooms ask for by name: the terms of the effect text, the
// warnings and the characters' names; every conversation of the shopkeepers' and the rooms' chains
// with its script; the items, pools, effects and screens they name; the room maps with their room
// components.

#include <set>
#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataSaver.h"
#include "framework/ui/RUIBase.h"
#include "items/stores/StoreManager.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/events/ConversationChain.h"
#include "units/manager/RUnitManager.h"
#include "units/rooms/MysticSpringMap.h"
#include "units/rooms/PlatoCircleRoom.h"
#include "units/rooms/RiversideMap.h"

namespace {

using M = Ruvan::RUnitManager;
using Ruvan::StoreManager;

// Reads the terms already loaded, so the terms must be in place before the first call. A missing
// term is reported and the check goes on.
void CheckTerm(tools::CheckContext& context, const std::string& term) {
    if (!engine::Localization::HasTerm(term)) context.Problem("stores: no term " + term);
}

// Every event of the chain from `base` has its conversation script.
void CheckChain(tools::CheckContext& context, std::int32_t base, const std::string& whose) {
    const auto& events = Ruvan::RDataSaver::RGameEventDataDic();
    // A missing first event is reported here once; the loop below then stops at its first id and
    // adds nothing.
    if (events.TryGet(base) == nullptr)
        context.Problem("stores: " + whose + " has no event " + std::to_string(base));
    // A chain is a run of consecutive ids of at most kMaxLength events, ended by the first id
    // without a row. With rows 500, 501 and 503 and base 500, the scripts of 500 and 501 are asked
    // for and 503 is not part of the chain.
    for (std::int32_t id = base; id < base + Ruvan::ConversationChain::kMaxLength; ++id) {
        if (events.TryGet(id) == nullptr) break;
        if (!context.Exists("c_" + std::to_string(id), engine::AssetType::Configs))
            context.Problem("stores: no conversation script \"C_" + std::to_string(id) + "\" of " + whose);
    }
}

// Room must offer MainNpc, NpcName and InitConversationId and sit at the root of the map's
// template. className only serves the message, so it has to be kept in step with the template
// argument by hand.
template <typename Room>
void CheckRoom(tools::CheckContext& context, const char* map, const char* className) {
    const auto prefab = context.Find<engine::ObjectTemplate>(map, engine::AssetType::Prefabs);
    const Room* room = prefab == nullptr ? nullptr : prefab->Root().GetComponent<Room>();
    if (room == nullptr)
        return context.Problem(std::string("stores: no room map \"") + map + "\" with a " + className);
    // A missing MainNpc does not end the check, because the name and the conversations are read
    // from the room itself.
    if (room->MainNpc.Get() == nullptr)
        context.Problem(std::string("stores: the room map \"") + map + "\" has no MainNpc");
    CheckTerm(context, room->NpcName);
    CheckChain(context, room->InitConversationId, map);
}

}  // namespace

STONETOWER_CONTENT_CHECK(Stores) {
    // Has to come before the chain, item and pool lookups below, which all read the tables of
    // RDataSaver.
    Ruvan::RDataSaver::FillTables();
    // One known term tells whether the terms are loaded already. It is also in the list below, so
    // a load that does not bring it is still reported.
    if (!engine::Localization::HasTerm(StoreManager::kNotEnoughMoney))
        engine::Localization::LoadContentTerms();
    for (const char* term :
         {"DURABILITY", "DEFENSE", "MAX_HP", "HP", "MAX_MANA", "SPEED", "DAMAGE", "ATTACK_RATE", "LUCK",
          "KNOCKBACK", "FIRE_DAMAGE", "FIRE_RESISTANCE", "ICE_DAMAGE", "ICE_RESISTANCE", "ELECTRIC_DAMAGE",
          "ELECTRIC_RESISTANCE", StoreManager::kNotEnoughMoney, StoreManager::kNoBagSpace,
          Ruvan::MysticSpringMap::kSignTerm})
        CheckTerm(context, term);

    // The shopkeeper getters take no map, so the loop makes each store map the current scene
    // before it asks them. The scene is shared state and is kept here to be put back.
    const M::MapPrefabEnum scene = M::CurrentScene();
    // Counts through the enumerators, so the store maps must stay consecutive from NorStoreMap to
    // PlatoStoreMap; one placed outside that range would go unchecked.
    for (int map = static_cast<int>(M::MapPrefabEnum::NorStoreMap);
         map <= static_cast<int>(M::MapPrefabEnum::PlatoStoreMap); ++map) {
        M::CurrentScene() = static_cast<M::MapPrefabEnum>(map);
        CheckTerm(context, StoreManager::GetShopkeeperName());
        CheckChain(context, StoreManager::GetShopkeeperChainBase(), StoreManager::GetShopkeeperName());
    }
    // A return added inside the loop would skip this and leave a store map as the current scene
    // for whatever runs next.
    M::CurrentScene() = scene;

    for (const std::int32_t item :
         {StoreManager::kChoiceFiller, StoreManager::kBagCellItem, StoreManager::kRingSlotItem,
          StoreManager::kUnlockSlotItem, StoreManager::kRemoveTotemItem, StoreManager::kRepairTowerItem,
          StoreManager::kDoublingItem, StoreManager::kDiscountRing, Ruvan::PlatoCircleRoom::kFallbackItem})
        if (Ruvan::RDataSaver::RItemDataDic().TryGet(item) == nullptr)
            context.Problem("stores: the item table has no item " + std::to_string(item));
    // The store pools of the seven stores and the exchange pools by rarity.
    for (const std::int32_t pool : {1, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})
        if (Ruvan::RDataSaver::RItemPoolDataDic().TryGet(pool) == nullptr)
            context.Problem("stores: the pool table has no pool " + std::to_string(pool));

    for (const char* effect :
         {StoreManager::kSpawnEffect, Ruvan::MysticSpringMap::kWaterImpact,
          Ruvan::MysticSpringMap::kSacrificeEffect, Ruvan::PlatoCircleRoom::kExchangeEffect, "ItemAuraWhite",
          "ItemAuraBlue", "ItemAuraPurple", "ItemAuraYellow"})
        context.CheckParticle(effect, "stores: ");
    // Only the presence of a screen component at the root is asked for here; its Type and its
    // descendants are left to the Screens check.
    for (const char* screen : {"UIStoreItemPop", "UIStoreShopPop", "UINpcPanel", "UISelectItemPop",
                               "UITotemSlotsPop", "UIMessagePop"}) {
        const auto prefab = context.Find<engine::ObjectTemplate>(screen, engine::AssetType::Prefabs);
        if (prefab == nullptr || prefab->Root().GetComponent<Ruvan::RUIBase>() == nullptr)
            context.Problem(std::string("stores: no screen template \"") + screen + "\"");
    }

    CheckRoom<Ruvan::PlatoCircleRoom>(context, "PlatoCircleMap", "PlatoCircleRoom");
    CheckRoom<Ruvan::RiversideMap>(context, "RiversideMap", "RiversideMap");
    CheckRoom<Ruvan::MysticSpringMap>(context, "MysticSpringMap", "MysticSpringMap");
}
