/*
 * Turns text into a JSON document, or into a discarded value with a reason. Parse scans the
 * nesting first and calls the library only when the depth is within the limit; the library's
 * exceptions end here.
 */
#include "engine/services/JsonText.h"

#include "engine/services/Format.h"

namespace engine {

std::string JsonText::TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            // Brackets inside strings do not count as nesting. An escaped quote must not end the
            // string, or what follows it would be counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 1025th bracket open at once is the first one refused. The column starts at 1 and
            // counts bytes, not characters.
            if (++depth > kMaxDepth) return Format("line {0}, column {1}", line, i - lineStart + 1);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets leave the depth at zero; the parser judges them later.
            --depth;
        }
    }
    return {};
}

nlohmann::json JsonText::Parse(std::string_view text, std::string* problem) {
    if (const std::string where = TooDeepAt(text); !where.empty()) {
        if (problem) *problem = Format("nested deeper than {0} levels at {1}", kMaxDepth, where);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (problem) *problem = e.what();
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace engine
