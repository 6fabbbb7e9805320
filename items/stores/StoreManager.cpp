#include "items/stores/StoreManager.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Localization.h"
#include "framework/data/RItemDataData.h"

namespace Ruvan {

std::string StoreManager::GetItemEffectString2(const RItemDataData& row) {
    std::string term = "ITEM_DESC2_" + row.Name;
    std::transform(term.begin(), term.end(), term.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string text;
    if (!engine::Localization::TryGetTranslation(term, text)) return {};
    return text;
}

}  // namespace Ruvan
