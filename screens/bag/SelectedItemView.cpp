/*
 * Looks up the row of the item chosen in the bag and puts its texts and picture on widgets the
 * caller passes in. Callers get the row from Row() and must test it for null before handing it on
 * by reference; the widgets themselves may be null.
 */
#include "screens/bag/SelectedItemView.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "screens/bag/UIBagPop.h"
#include "screens/pickup/RarityColors.h"

namespace Ruvan {
namespace {

// Works on its own copy, so the row's name stays as it is. The unsigned char matters: std::toupper
// is undefined for negative values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

const RItemDataData* SelectedItemView::Row() {
    return RDataSaver::RItemDataDic().TryGet(UIBagPop::SelectedItem());
}

void SelectedItemView::ShowName(engine::TextMesh* text, const RItemDataData& row) {
    if (text == nullptr) return;
    text->SetText(engine::Localization::GetTranslation("ITEM_NAME_" + Upper(row.Name)));
    text->SetColor(RarityColors::Of(row.Rarity, text->GetColor()));
}

void SelectedItemView::ShowDescription(engine::TextMesh* text, const RItemDataData& row) {
    if (text != nullptr) text->SetText(engine::Localization::GetTranslation("ITEM_DESC_" + Upper(row.Name)));
}

void SelectedItemView::ShowPicture(engine::Image* image, const RItemDataData& row) {
    if (image != nullptr) image->SetSprite(row.Name);
}

}  // namespace Ruvan
