#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Rows of a comma-separated text: cells may be quoted ("a, b"), with "" for a quote inside and
// line breaks kept; rows end at "\n" or "\r\n"; a leading byte-order mark is skipped; blank lines
// are no rows. A quote left open is an error, reported with the line it opened on.
struct CsvRows {
    struct Row {
        int line = 0;  // 1-based line where the row starts
        std::vector<std::string> cells;
    };

    std::vector<Row> rows;
    std::string error;  // empty when the text parsed

    static CsvRows Parse(std::string_view text);
};

}  // namespace engine
