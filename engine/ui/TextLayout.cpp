/*
 * Decodes UTF-8 text, breaks it into lines and places a box for each visible character. Layout
 * first builds lines from zero and then shifts them to the alignment, while CountLines repeats
 * only the breaking. The two must keep the same break rules, or heights computed from the count
 * will not fit the glyphs. Widths come from one advance function shared by all text, with a
 * fallback when none is set.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

TextLayout::AdvanceFunction& AdvanceHook() {
    // Built on first use, so it can be set during static initialisation.
    static TextLayout::AdvanceFunction hook;
    return hook;
}

// Decodes one UTF-8 character at `i`; a broken sequence counts as one byte.
char32_t Decode(std::string_view s, std::size_t& i) {
    // The index must be inside the text. It moves on by at least one byte, which is what ends the
    // callers' loops.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A character cut off by the end of the text is read as a single byte.
    if (i + extra >= s.size()) extra = 0;
    for (std::size_t k = 1; k <= extra; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) extra = 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (std::size_t k = 1; k <= extra; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return c;
}

}  // namespace

void TextLayout::SetAdvanceFunction(AdvanceFunction advance) {
    // Passing an empty function brings the fallback widths back.
    AdvanceHook() = std::move(advance);
}

float TextLayout::Advance(char32_t codepoint, float fontSize) {
    if (AdvanceHook()) return AdvanceHook()(codepoint, fontSize);
    return codepoint >= 0x1100 ? fontSize : fontSize * 0.5f;
}

int TextLayout::CountLines(std::string_view text, float fontSize, float width, bool wrap) {
    if (text.empty()) return 0;
    int lines = 1;
    float lineWidth = 0.0f;
    bool lineEmpty = true;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Decode(text, i);
        if (c == '\n') {
            // A newline at the very end still opens a line, so "a\n" counts as 2.
            ++lines;
            lineWidth = 0.0f;
            lineEmpty = true;
            continue;
        }
        if (c == '\r') continue;
        const float advance = Advance(c, fontSize);
        // A line takes its first character even if that is too wide, so a narrow width adds no
        // blank lines. With width 50 and advances of 10, five characters fit exactly and the sixth
        // wraps.
        if (wrap && !lineEmpty && lineWidth + advance > width) {
            ++lines;
            lineWidth = 0.0f;
        }
        lineWidth += advance;
        lineEmpty = false;
    }
    return lines;
}

std::vector<TextLayout::Glyph> TextLayout::Layout(std::string_view text, float fontSize, const Rect& rect,
                                                  TextAlignment alignment, bool wrap) {
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.0f;
    };
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t begin = i;
        const char32_t c = Decode(text, i);
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (c == '\r') continue;
        const float advance = Advance(c, fontSize);
        if (wrap && !lines.back().glyphs.empty() && lines.back().width + advance > rect.size.x)
            lines.emplace_back();
        // Taken only after a possible emplace_back, which may move the lines and leave an earlier
        // reference dangling.
        Line& line = lines.back();
        line.glyphs.push_back(
            Glyph{begin, i, Rect{Vector2(line.width, 0.0f), Vector2(advance, LineHeight(fontSize))}});
        line.width += advance;
    }

    // Relies on TextAlignment listing three columns per row: Right is 5, so column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
    const float lineHeight = LineHeight(fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The y axis points up, so lines go down from top. Two lines of height 24 centred on 0 give a
    // top of 24 and bottoms of 0 and -24. Text too large for the rectangle is not cut off.
    const float top = row == 0   ? rect.Max().y
                      : row == 1 ? rect.Center().y + blockHeight * 0.5f
                                 : rect.min.y + blockHeight;
    std::vector<Glyph> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float left = column == 0   ? rect.min.x
                           : column == 1 ? rect.Center().x - line.width * 0.5f
                                         : rect.Max().x - line.width;
        const float bottom = top - lineHeight * static_cast<float>(l + 1);
        for (Glyph g : line.glyphs) {
            g.box.min += Vector2(left, bottom);
            out.push_back(g);
        }
    }
    return out;
}

}  // namespace engine
