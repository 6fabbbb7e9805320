// The six data tables from CSV, as the configuration bundle holds them, then keyed as the game keys
// them at start-up.

#include "framework/data/RDataTables.h"
#include "framework/data/RTableDictionary.h"
#include "framework/data/RTableReader.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Works for a table type that has RowType, kAssetName, dataArray and sourceRows. Input that does
// not read as this table is left at once, without keying any rows.
template <typename Table>
void ReadTable(std::string_view input, const char* file) {
    const auto table = Ruvan::RTableReader::Read<Table>(input, file);
    if (!table) return;
    Ruvan::RTableDictionary<typename Table::RowType> rows(Table::kAssetName);
    rows.Fill(table->dataArray, table->sourceRows);
}

}  // namespace

// One input is offered to all six readers, so a file that suits one table also tests how the
// others take foreign columns.
STONETOWER_FUZZ_TARGET(input) {
    ReadTable<Ruvan::RHitObjectData>(input, "RHitObjectData.csv");
    ReadTable<Ruvan::RItemData>(input, "RItemData.csv");
    ReadTable<Ruvan::RItemPoolData>(input, "RItemPoolData.csv");
    ReadTable<Ruvan::RLevelData>(input, "RLevelData.csv");
    ReadTable<Ruvan::RGameEventData>(input, "RGameEventData.csv");
    // Units are spelled out instead of going through ReadTable because each row's UnitFlag is
    // parsed too, before the rows are keyed.
    if (const auto units = Ruvan::RTableReader::Read<Ruvan::RUnitData>(input, "RUnitData.csv")) {
        for (const auto& row : units->dataArray)
            Ruvan::RUnitDataData::ParseUnitFlag(row.UnitFlag);
        Ruvan::RTableDictionary<Ruvan::RUnitDataData> rows(Ruvan::RUnitData::kAssetName);
        rows.Fill(units->dataArray, units->sourceRows);
    }
}
