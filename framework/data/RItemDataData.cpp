/*
 * Ties the column names of the item table to the row fields they fill, through pointers to
 * members. The list is what connects a sheet column to a field, so a field added to the row
 * without an entry here keeps its default.
 */
#include "framework/data/RItemDataData.h"

namespace Ruvan {

const std::vector<RTableColumn<RItemDataData>>& RItemDataData::Columns() {
    using R = RItemDataData;
    // Built once, on the first call. The quoted text is the name on the table's side and the
    // member pointer the one on the code's side, so renaming a field needs no change to the sheet
    // as long as the text stays.
    static const std::vector<RTableColumn<R>> columns = {
        MakeColumn("RItemType", &R::RItemType),
        MakeColumn("Name", &R::Name),
        MakeColumn("Events", &R::Events),
        MakeColumn("Price", &R::Price),
        MakeColumn("Rarity", &R::Rarity),
        MakeColumn("Cooldown", &R::Cooldown),
        MakeColumn("ItemCategory", &R::ItemCategory),
        MakeColumn("ItemClass", &R::ItemClass),
        MakeColumn("RHitObjectType", &R::RHitObjectType),
        MakeColumn("RUnitType", &R::RUnitType),
        MakeColumn("MaxHP", &R::MaxHP),
        MakeColumn("HP", &R::HP),
        MakeColumn("ExHP", &R::ExHP),
        MakeColumn("MaxMana", &R::MaxMana),
        MakeColumn("SpeedUps", &R::SpeedUps),
        MakeColumn("DamageUps", &R::DamageUps),
        MakeColumn("FlatDamageUps", &R::FlatDamageUps),
        MakeColumn("DamageMultiplier", &R::DamageMultiplier),
        MakeColumn("AttackRateUps", &R::AttackRateUps),
        MakeColumn("KnockbackUps", &R::KnockbackUps),
        MakeColumn("LuckUps", &R::LuckUps),
        MakeColumn("FPC", &R::FPC),
        MakeColumn("APC", &R::APC),
        MakeColumn("SPC", &R::SPC),
        MakeColumn("BPC", &R::BPC),
        MakeColumn("Spread", &R::Spread),
        MakeColumn("FireDmg", &R::FireDmg),
        MakeColumn("FireRst", &R::FireRst),
        MakeColumn("IceDmg", &R::IceDmg),
        MakeColumn("IceRst", &R::IceRst),
        MakeColumn("ElecDmg", &R::ElecDmg),
        MakeColumn("ElecRst", &R::ElecRst),
    };
    // The reference stays valid for the rest of the program, so callers need no copy.
    return columns;
}

}  // namespace Ruvan
