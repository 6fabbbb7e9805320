#pragma once

namespace engine {
class Image;
class TextMesh;
}  // namespace engine

namespace Ruvan {

struct RItemDataData;

// What the bag's item pop-ups show of the item a card chose (UIBagPop::SelectedItem): its row, its
// name in its rarity's colour, its description and its picture.
class SelectedItemView {
  public:
    // The row of the selected item; null for an id the tables lack.
    static const RItemDataData* Row();
    // "ITEM_NAME_" + the row's upper-case name, tinted by rarity (other rarities keep the tint).
    static void ShowName(engine::TextMesh* text, const RItemDataData& row);
    // "ITEM_DESC_" + the row's upper-case name.
    static void ShowDescription(engine::TextMesh* text, const RItemDataData& row);
    // The sprite named after the row.
    static void ShowPicture(engine::Image* image, const RItemDataData& row);
};

}  // namespace Ruvan
