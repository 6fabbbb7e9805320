#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text in a rectangle: on a canvas it is part of the UI; elsewhere it stands in the 3D world
// at its transform (world text pop-ups). With rich text on, colour and link tags are read out of
// the text (see RichText); the plain text is what is drawn.
class TextMesh : public Graphic {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool GetRichText() const { return richText_; }
    void SetRichText(bool on);
    bool GetWordWrapping() const { return wrap_; }
    void SetWordWrapping(bool on) { wrap_ = on; }

    // The text as drawn, tags taken out, with its colour runs and links.
    const RichText& GetParsed() const { return Parsed(); }
    const std::string& GetParsedText() const { return Parsed().plain; }
    // The glyphs as laid out in the rectangle now.
    std::vector<TextLayout::Glyph> Layout() const;
    // The height the text needs in its rectangle's width: its lines (wrapped as drawn) times the
    // line height; 0 for no text. Panels sized by their text read it.
    float GetPreferredHeight() const;
    // The index of the link under a screen point, or -1.
    int FindLinkAt(Vector2 screenPoint) const;
    // The id of link `index`; empty when there is none.
    std::string GetLinkId(int index) const;

  private:
    // The text is read out when first asked for after a change, not at every change: a damage
    // number is set on every show and read only when drawn.
    const RichText& Parsed() const {
        if (stale_) Parse();
        return parsed_;
    }
    void Parse() const;

    std::string text_;
    mutable RichText parsed_;
    mutable bool stale_ = false;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    bool richText_ = true;
    bool wrap_ = true;
};

}  // namespace engine
