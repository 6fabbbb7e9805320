/*
 * Builds a table object from CSV text by following the column list of its row type, which gives
 * for each position the expected header name and a function that writes a cell into its field.
 * Parsing checks the CSV, then the header, then one record after another, and stops at the first
 * problem. The unfinished table is held by a unique_ptr, so an early return frees the rows built
 * so far.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Log.h"
#include "engine/text/CsvRows.h"

namespace Ruvan {

// Reads a table asset from CSV text: a header row with the table's column names in order, then
// one row per line. A bad row, header or cell refuses the whole table with a logged error that
// names the file, the row (the file's line, the header being row 1) and the column.
class RTableReader {
  public:
    template <typename Table>
    static std::unique_ptr<Table> Read(std::string_view text, const std::string& fileName) {
        std::string error;
        auto table = Parse<Table>(text, fileName, error);
        if (!table) engine::Log::Error(error);
        return table;
    }

    // As Read, without the log: the reason goes to `error`.
    template <typename Table>
    static std::unique_ptr<Table> Parse(std::string_view text, const std::string& fileName,
                                        std::string& error) {
        using Row = typename Table::RowType;
        const auto& columns = Row::Columns();
        const engine::CsvRows csv = engine::CsvRows::Parse(text);
        if (!csv.error.empty()) {
            error = fileName + ": " + csv.error;
            return nullptr;
        }
        // A file with only a header passes and gives an empty table. Past this check there is at
        // least one row, so the `size() - 1` below cannot wrap around.
        if (csv.rows.empty()) {
            error = fileName + " has no header row";
            return nullptr;
        }
        const engine::CsvRows::Row& header = csv.rows.front();
        // Checked before the names, so that indexing the header's cells by column stays in range.
        if (header.cells.size() != columns.size()) {
            error = CountError(fileName, header, columns.size());
            return nullptr;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The comparison is exact and by position: the right names in another order are
            // refused.
            if (header.cells[c] != columns[c].name) {
                error = Where(fileName, header.line, c, "") + "the header reads '" + header.cells[c] +
                        "' where '" + columns[c].name + "' is expected";
                return nullptr;
            }
        }
        auto table = std::make_unique<Table>();
        table->SheetName = fileName;
        table->WorksheetName = Table::kAssetName;
        table->dataArray.reserve(csv.rows.size() - 1);
        for (std::size_t r = 1; r < csv.rows.size(); ++r) {
            const engine::CsvRows::Row& record = csv.rows[r];
            // Column `c` indexes the cells directly below, so a short record must be turned away
            // first.
            if (record.cells.size() != columns.size()) {
                error = CountError(fileName, record, columns.size());
                return nullptr;
            }
            // A fresh row for each record keeps values from the previous one out.
            Row row;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // A returned string means failure; nullopt means the field was written.
                if (auto bad = columns[c].read(row, record.cells[c])) {
                    error = Where(fileName, record.line, c, columns[c].name) + *bad;
                    return nullptr;
                }
            }
            table->dataArray.push_back(std::move(row));
            // Kept in step with `dataArray`: element i is the line of row i, the pairing that
            // RTableDictionary::Fill expects of its two arguments.
            table->sourceRows.push_back(record.line);
        }
        return table;
    }

  private:
    // `column` counts from 0 and is printed from 1: row 3, column 4, name "Coins" gives "units.csv
    // row 3, column 5 (Coins): ".
    static std::string Where(const std::string& fileName, int row, std::size_t column,
                             const std::string& name) {
        std::string text =
            fileName + " row " + std::to_string(row) + ", column " + std::to_string(column + 1);
        if (!name.empty()) text += " (" + name + ")";
        return text + ": ";
    }
    static std::string CountError(const std::string& fileName, const engine::CsvRows::Row& record,
                                  std::size_t expected) {
        return fileName + " row " + std::to_string(record.line) + ": " + std::to_string(record.cells.size()) +
               " cells where " + std::to_string(expected) + " are expected";
    }
};

}  // namespace Ruvan
