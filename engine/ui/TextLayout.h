#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where each character of a text falls in its rectangle: lines broken at "\n" and, when
// wrapping, before a character that would pass the right edge; lines aligned as asked. Advances
// come from the font in use (the back-end sets them); without one a character is half the font
// size wide, or the whole size for wide (CJK) characters, and a line is 1.2 font sizes high.
class TextLayout {
  public:
    using AdvanceFunction = std::function<float(char32_t codepoint, float fontSize)>;

    struct Glyph {
        std::size_t begin = 0;  // byte range in the text
        std::size_t end = 0;
        Rect box;  // in the rectangle's local space
    };

    static std::vector<Glyph> Layout(std::string_view text, float fontSize, const Rect& rect,
                                     TextAlignment alignment, bool wrap);
    // How many lines the text takes in that width, broken as Layout breaks them (0 for no text).
    static int CountLines(std::string_view text, float fontSize, float width, bool wrap);
    static void SetAdvanceFunction(AdvanceFunction advance);
    static float Advance(char32_t codepoint, float fontSize);
    static float LineHeight(float fontSize) { return fontSize * 1.2f; }
};

}  // namespace engine
