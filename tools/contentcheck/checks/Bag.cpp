// What the bag screen asks for by name: its guide terms, the pooled cell and icon templates with
// the cards the bag reads from them, the item pop-ups its cards open, and the lock sprite.

#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/text/Localization.h"
#include "items/bag/ActiveItemBagDrag.h"
#include "items/bag/PassiveItemClick.h"
#include "items/bag/WeaponDrag.h"
#include "screens/bag/UIItemOperationPop.h"
#include "screens/bag/UIPassiveItemPop.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// Templates are read only; the subtree search is not const.
engine::SceneObject* Template(tools::CheckContext& context, const char* name) {
    const auto prefab = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    if (prefab == nullptr) context.Problem(std::string("bag: no template \"") + name + "\"");
    return prefab == nullptr ? nullptr : const_cast<engine::SceneObject*>(&prefab->Root());
}

bool HasChild(const engine::SceneObject& root, const char* name) {
    return root.GetTransform().Find(name) != nullptr;
}

}  // namespace

STONETOWER_CONTENT_CHECK(Bag) {
    if (!engine::Localization::HasTerm("BAG_EQUIP_SELL_DESC")) engine::Localization::LoadContentTerms();
    for (const char* term : {"BAG_EQUIP_SELL_DESC", "BAG_EQUIP_DISCARD_DESC"})
        if (!engine::Localization::HasTerm(term)) context.Problem(std::string("bag: no term ") + term);

    if (auto* cell = Template(context, "WeaponGrid");
        cell != nullptr && cell->GetComponentInChildren<Ruvan::WeaponDrag>(true) == nullptr)
        context.Problem("bag: \"WeaponGrid\" holds no weapon card");
    if (auto* cell = Template(context, "ActiveItemGrid");
        cell != nullptr && cell->GetComponentInChildren<Ruvan::ActiveItemBagDrag>(true) == nullptr)
        context.Problem("bag: \"ActiveItemGrid\" holds no item card");
    Template(context, "WeaponGridLocked");
    if (auto* icon = Template(context, "PassiveGridPrefab"); icon != nullptr) {
        if (icon->GetComponent<Ruvan::PassiveItemClick>() == nullptr)
            context.Problem("bag: \"PassiveGridPrefab\" has no PassiveItemClick");
        for (const char* child : {"Image", "TextCount"})
            if (!HasChild(*icon, child))
                context.Problem(std::string("bag: \"PassiveGridPrefab\" has no child \"") + child + "\"");
    }
    // Tapping and holding a card open these by name.
    if (auto* pop = Template(context, "UIItemOperationPop");
        pop != nullptr && pop->GetComponent<Ruvan::UIItemOperationPop>() == nullptr)
        context.Problem("bag: \"UIItemOperationPop\" has no UIItemOperationPop");
    if (auto* pop = Template(context, "UIPassiveItemPop");
        pop != nullptr && pop->GetComponent<Ruvan::UIPassiveItemPop>() == nullptr)
        context.Problem("bag: \"UIPassiveItemPop\" has no UIPassiveItemPop");
    if (!context.Exists("lock_icon", engine::AssetType::Textures))
        context.Problem("bag: no sprite \"lock_icon\"");
}
