/*
 * Splits comma-separated text into rows in one pass over its characters. Inside quotes, commas and
 * line breaks are plain cell text; outside, they close the cell or the row. Rows finished before
 * an unclosed quote stay in the result, so callers must check the error first.
 */
#include "engine/text/CsvRows.h"

#include "engine/services/Format.h"

namespace engine {

CsvRows CsvRows::Parse(std::string_view text) {
    CsvRows out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Row row;
    std::string cell;
    bool quoted = false;
    bool cellStarted = false;
    int line = 1;
    int quoteLine = 0;
    row.line = 1;
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        // A blank line arrives here as one empty cell; a line of just "," has two and is kept.
        const bool blank = row.cells.size() == 1 && row.cells.front().empty();
        if (!blank) out.rows.push_back(std::move(row));
        row = Row{};
        row.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens quoting only as the first character of a cell; in 5"x it is ordinary text.
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            quoteLine = line;
        } else if (c == ',') {
            endCell();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endCell();
            // Must come before endRow, which stamps the next row with this number.
            ++line;
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        out.error = Format("a quote opened on line {0} is never closed", quoteLine);
        return out;
    }
    // The last row may lack a line break; after a final break nothing is pending and no row is
    // added.
    if (cellStarted || !cell.empty() || !row.cells.empty()) {
        endCell();
        endRow();
    }
    return out;
}

}  // namespace engine
