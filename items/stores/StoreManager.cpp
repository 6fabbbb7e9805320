#include "items/stores/StoreManager.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Localization.h"
#include "framework/data/RItemDataData.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the details of the stocked item in reach, what the store has sold this visit and the
    // shopkeeper's waiting conversation.
    std::int32_t ItemType = 0;
    std::string ItemName;
    std::string ItemDesc;
    std::string ItemEffect;
    std::string ItemImageName;
    std::int32_t ItemRarity = 0;
    std::string ItemCost;
    bool Purchased = false;
    bool hasNewTalk = false;
    std::int32_t conversationId = 0;
};
RManagerState<State> state("StoreManager");

}  // namespace

std::string StoreManager::GetItemEffectString2(const RItemDataData& row) {
    std::string term = "ITEM_DESC2_" + row.Name;
    std::transform(term.begin(), term.end(), term.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string text;
    if (!engine::Localization::TryGetTranslation(term, text)) return {};
    return text;
}

// clang-format off
std::int32_t& StoreManager::ItemType() { return state->ItemType; }
std::string& StoreManager::ItemName() { return state->ItemName; }
std::string& StoreManager::ItemDesc() { return state->ItemDesc; }
std::string& StoreManager::ItemEffect() { return state->ItemEffect; }
std::string& StoreManager::ItemImageName() { return state->ItemImageName; }
std::int32_t& StoreManager::ItemRarity() { return state->ItemRarity; }
std::string& StoreManager::ItemCost() { return state->ItemCost; }
bool& StoreManager::Purchased() { return state->Purchased; }
bool& StoreManager::hasNewTalk() { return state->hasNewTalk; }
std::int32_t& StoreManager::conversationId() { return state->conversationId; }
// clang-format on

}  // namespace Ruvan
