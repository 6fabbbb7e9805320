/*
 * Expands a pattern in one pass from left to right. Argument text goes straight to the output and
 * is not scanned again, so braces inside a value stay as they are.
 */
#include "engine/services/Format.h"

namespace engine::detail {

void FormatInto(std::string& out, std::string_view pattern, const std::string* args, std::size_t count) {
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before holes, so "{{0}}" gives "{0}" and not an argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            // Needs at least one character between the braces, so "{}" is copied as written.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t number = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    const char d = pattern[k];
                    if (d < '0' || d > '9') {
                        digits = false;
                        break;
                    }
                    number = number * 10 + static_cast<std::size_t>(d - '0');
                }
                // With two arguments "{7}" fails here: only its brace is copied below, and the
                // rest follows as plain text.
                if (digits && number < count) {
                    out += args[number];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
}

}  // namespace engine::detail
