#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text by code point: what a player counts as characters, not bytes.
class Utf8 {
  public:
    // Code points in the text; a byte that does not start a valid sequence counts as one.
    static std::size_t CodePointCount(std::string_view text);
    // The text without its last code point (empty stays empty).
    static std::string WithoutLastCodePoint(std::string_view text);
    // True when every character is a blank (space, tab, line break) or the text is empty.
    static bool IsBlank(std::string_view text);
};

}  // namespace engine
