/*
 * Checks that rich text markup is removed while its colours and links are kept as ranges over the
 * plain text, and that TextMesh finds the link under a screen point. Positions are worked out by
 * hand from fixed character widths and line heights.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextMesh.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::Color;
using engine::RichText;

TEST(RichTextTest, TagsAreTakenOutAndRecorded) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=red>-1</color> speed", "-1 speed"},
        {"a <b>bold</b>", "a <b>bold</b>"},                  // tags it does not know stay as written
        {"<color=nope>x</color>", "<color=nope>x</color>"},  // so does a colour it cannot read
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"open <color=#00FF00>to the end", "open to the end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text).plain, c.plain) << c.text;

    const RichText r =
        RichText::Parse("<color=#FF000080>a<color=blue>b</color>c</color> <link=\"TOS\">terms</link>");
    EXPECT_EQ(r.plain, "abc terms");
    // Colours nest: "b" takes the inner blue, and closing that tag returns "c" to the outer red.
    // The last hex pair is the alpha, 0x80 = 128 of 255.
    EXPECT_EQ(*r.ColorAt(0), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(*r.ColorAt(1), Color(0, 0, 1, 1));
    EXPECT_EQ(*r.ColorAt(2), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_FALSE(r.ColorAt(3).has_value());
    ASSERT_EQ(r.links.size(), 1u);
    EXPECT_EQ(r.links[0].id, "TOS");
    // Positions count in the plain text, not the markup, and the end is one past the last
    // character: "terms" fills 4 to 8.
    EXPECT_EQ(r.links[0].begin, 4u);
    EXPECT_EQ(r.links[0].end, 9u);
}

class TextMeshTest : public ui_test::UIFixture {};

TEST_F(TextMeshTest, LinkUnderThePointerIsFound) {
    auto* rect = engine::RectTransform::Create("privacy", &canvas_->GetTransform());
    rect->SetSizeDelta({400, 100});
    auto* text = rect->GetObject().AddComponent<engine::TextMesh>();
    text->SetFontSize(20);  // 10 units a Latin character, 20 a Chinese one, lines 24 high
    text->SetText("Read <link=PRIVACY>policy</link>\n同意<link=\"TOS\">条款</link>");
    EXPECT_EQ(text->GetParsedText(), "Read policy\n同意条款");
    // The block is top-left aligned in a rectangle from (-200, -50) to (200, 50).
    const engine::Vector2 topLeft(-200, 50);
    // "Read " takes 5 * 10 = 50 units, so "policy" runs from 50 to 110; a depth of 12 is the
    // middle of the first line.
    EXPECT_EQ(text->GetLinkId(text->FindLinkAt(Px(topLeft + engine::Vector2(65, -12)))), "PRIVACY");
    EXPECT_EQ(text->FindLinkAt(Px(topLeft + engine::Vector2(15, -12))), -1);  // "Read"
    // The second line spans 24 to 48 down. Its first two characters take 40 units, so the link
    // runs from 40 to 80.
    EXPECT_EQ(text->GetLinkId(text->FindLinkAt(Px(topLeft + engine::Vector2(50, -36)))), "TOS");
    EXPECT_EQ(text->FindLinkAt(Px(topLeft + engine::Vector2(300, -12))), -1);  // beyond the line
    // An index past the two links gives an empty id.
    EXPECT_EQ(text->GetLinkId(7), "");
}

}  // namespace
