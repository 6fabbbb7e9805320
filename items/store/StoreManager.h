#pragma once

#include <string>

namespace Ruvan {

struct RItemDataData;

// The store: stock, prices, refresh and buying. So far the effect text an item shows, which the
// ground-item pop-ups read; the store itself and the whole effect text come with the store work.
class StoreManager {
  public:
    // The effect text of an item; so far its first line, the term "ITEM_DESC2_" + the row's Name in
    // upper case (empty when the term has no translation).
    static std::string GetItemEffectString2(const RItemDataData& row);
};

}  // namespace Ruvan
