/*
 * Holds a text with its style and answers questions about its layout, height and links. Changing
 * the text or the rich text switch only marks the parsed form stale, and the next read through
 * Parsed() rebuilds it. Layout is not cached, so size, alignment and wrapping need no such mark.
 */
#include "engine/ui/TextMesh.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void TextMesh::SetText(std::string text) {
    text_ = std::move(text);
    stale_ = true;
}

void TextMesh::SetRichText(bool on) {
    richText_ = on;
    stale_ = true;
}

// Const because reads trigger it; it writes only mutable members. With rich text off, the whole
// text is plain and has no runs or links, so tags show as written.
void TextMesh::Parse() const {
    stale_ = false;
    if (richText_) {
        parsed_ = RichText::Parse(text_);
    } else {
        parsed_ = RichText{};
        parsed_.plain = text_;
    }
}

std::vector<TextLayout::Glyph> TextMesh::Layout() const {
    return TextLayout::Layout(Parsed().plain, fontSize_, GetRectTransform().GetRect(), alignment_, wrap_);
}

float TextMesh::GetPreferredHeight() const {
    const int lines =
        TextLayout::CountLines(Parsed().plain, fontSize_, GetRectTransform().GetRect().size.x, wrap_);
    // Three lines at size 36 need 3 * 43.2 = 129.6.
    return static_cast<float>(lines) * TextLayout::LineHeight(fontSize_);
}

int TextMesh::FindLinkAt(Vector2 screenPoint) const {
    // This call also refreshes parsed_, which the loop below reads directly.
    if (Parsed().links.empty()) return -1;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, local))
        return -1;
    for (const auto& glyph : Layout()) {
        if (!glyph.box.Contains(local)) continue;
        // Glyph and link ranges are both byte offsets into the plain text, so they compare
        // directly.
        for (std::size_t i = 0; i < parsed_.links.size(); ++i)
            if (glyph.begin >= parsed_.links[i].begin && glyph.begin < parsed_.links[i].end)
                return static_cast<int>(i);
        // The first glyph under the point decides; if it is in no link, the search ends.
        return -1;
    }
    return -1;
}

std::string TextMesh::GetLinkId(int index) const {
    // The bounds check goes through Parsed(), so the index is tested against the current text's
    // links.
    if (index < 0 || index >= static_cast<int>(Parsed().links.size())) return {};
    return parsed_.links[static_cast<std::size_t>(index)].id;
}

STONETOWER_COMPONENT(TextMesh, c) {
    c.Base<Graphic>()
        .Property("text", &TextMesh::GetText, &TextMesh::SetText)
        .Property("fontSize", &TextMesh::GetFontSize, &TextMesh::SetFontSize)
        .Property("alignment", &TextMesh::GetAlignment, &TextMesh::SetAlignment)
        .Property("richText", &TextMesh::GetRichText, &TextMesh::SetRichText)
        .Property("wordWrapping", &TextMesh::GetWordWrapping, &TextMesh::SetWordWrapping);
}

}  // namespace engine
