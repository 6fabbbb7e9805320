#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"
#include "framework/data/RTableReader.h"

namespace Ruvan {

// A table asset: the rows of one spreadsheet, in sheet order, read from a CSV file of a
// configuration bundle.
template <typename Table, typename Row>
class RDataTable {
  public:
    using RowType = Row;
    static constexpr engine::AssetType kAssetType = engine::AssetType::Configs;

    // Null, with the reader's logged error, when the file is not a valid table.
    static std::shared_ptr<Table> FromFile(const engine::AssetFile& file) {
        return RTableReader::Read<Table>(file.bytes, file.Where());
    }

    // Where the rows came from; nothing reads them.
    std::string SheetName;
    std::string WorksheetName;
    std::vector<Row> dataArray;
    // The file row each entry of dataArray came from, for messages; empty for tables made in code.
    std::vector<int> sourceRows;
};

}  // namespace Ruvan
