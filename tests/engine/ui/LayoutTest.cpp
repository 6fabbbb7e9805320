/*
 * Checks the arithmetic that places UI rectangles: how the canvas scale follows the screen size,
 * how anchors, pivot and offsets give a rectangle, how screen points map into it, and how nested
 * canvas groups combine. The fixture's canvas has scale factor 2 on a 1080 by 1920 screen, so one
 * canvas unit is 2 pixels and the canvas centre is at pixel (540, 960). World positions of canvas
 * elements are therefore screen pixels, while local and anchored positions are canvas units.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class LayoutTest : public ui_test::UIFixture {};

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float match;
        float factor;
    };
    // With a match of 0 the factor is screen width over reference width, 1080 / 540 = 2; with 1 it
    // is the heights, 1920 / 960 = 2. In the blended row a plain average of 2 and 0.5 would give
    // 1.25, while averaging the logarithms gives 1.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, 0.0f, 2.0f},  {{1080, 1920}, {1080, 1080}, 0.0f, 1.0f},  // width
        {{1080, 1920}, {1080, 960}, 1.0f, 2.0f},                                            // height
        {{1600, 900}, {800, 1800}, 0.5f, 1.0f},  // 2 and 0.5 blended in log space
        {{1080, 1920}, {0, 960}, 0.0f, 1.0f},    // a degenerate reference scales nothing
    };
    auto* scaler = canvas_->GetComponent<engine::CanvasScaler>();
    for (const Case& c : cases) {
        engine::Screen::SetResolution(int(c.screen.x), int(c.screen.y));
        scaler->SetReferenceResolution(c.reference);
        scaler->SetMatchWidthOrHeight(c.match);
        // No frame runs between the setters and this read, so the factor must already reflect the
        // new screen and reference.
        EXPECT_NEAR(canvas_->GetScaleFactor(), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
        const auto& rect = canvas_->GetRectTransform();
        // The canvas rectangle is in canvas units; times the factor it has to cover the whole
        // screen width again.
        EXPECT_NEAR(rect.GetRect().size.x * c.factor, c.screen.x, 1e-2f);
        EXPECT_EQ(canvas_->GetTransform().GetPosition(), Vector3(c.screen.x / 2, c.screen.y / 2, 0));
    }
}

TEST_F(LayoutTest, ScreenSizeChangeIsPickedUpByTheNextFrame) {
    engine::Screen::SetResolution(540, 960);
    // Width and height both give 1 here, 540 / 540 and 960 / 960, so the match setting plays no
    // part.
    Frame();
    EXPECT_FLOAT_EQ(canvas_->GetScaleFactor(), 1.0f);
    EXPECT_EQ(canvas_->GetRectTransform().GetRect().size, Vector2(540, 960));
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    auto* panel = RectTransform::Create("panel", &canvas_->GetTransform());
    panel->Stretch();
    EXPECT_EQ(panel->GetRect().size, Vector2(540, 960));
    // A stretched panel with its pivot in the middle sits exactly on its parent's centre.
    EXPECT_EQ(panel->GetTransform().GetLocalPosition(), Vector3(0, 0, 0));

    // An inset of 50 at top and bottom, as a panel kept clear of a notch.
    panel->SetOffsetMax({0, -50});
    panel->SetOffsetMin({0, 50});
    // 960 - 50 - 50 = 860. Offsets are measured from the anchored corners, so an inset is positive
    // at the minimum corner and negative at the maximum one.
    EXPECT_EQ(panel->GetRect().size, Vector2(540, 860));
    EXPECT_EQ(panel->GetOffsetMin(), Vector2(0, 50));
    EXPECT_EQ(panel->GetOffsetMax(), Vector2(0, -50));

    // Bottom-left anchored child with its pivot at its own bottom-left corner.
    auto* corner = RectTransform::Create("corner", &panel->GetTransform());
    corner->SetAnchorMin({0, 0});
    corner->SetAnchorMax({0, 0});
    corner->SetPivot({0, 0});
    corner->SetSizeDelta({40, 20});
    corner->SetAnchoredPosition({10, 5});
    const auto corners = corner->GetWorldCorners();
    // Panel bottom-left in canvas units is (-270, -430); canvas units are 2 px from the screen centre.
    EXPECT_EQ(corners[0], Vector3(540 + (-270 + 10) * 2, 960 + (-430 + 5) * 2, 0));
    // Index 0 is the bottom-left corner and index 2 the opposite one; 40 by 20 units make 80 by 40
    // pixels.
    EXPECT_EQ(corners[2], corners[0] + Vector3(80, 40, 0));

    // Moving the transform moves the anchored position, and back.
    corner->GetTransform().SetLocalPosition({10000, 10000, 0});
    EXPECT_NE(corner->GetAnchoredPosition(), Vector2(10, 5));
    corner->SetAnchoredPosition({10, 5});
    // Setting the anchored position again undoes the move completely, so neither value holds a
    // leftover of the other.
    EXPECT_EQ(corner->GetWorldCorners()[0], corners[0]);

    // A parent that changes size keeps its children's anchored positions.
    panel->SetOffsetMin({0, 0});
    EXPECT_EQ(corner->GetAnchoredPosition(), Vector2(10, 5));
    // The panel's bottom edge drops from -430 to -480, so the corner follows it from pixel height
    // 110 to 10 while its anchored position stays (10, 5).
    EXPECT_EQ(corner->GetWorldCorners()[0], Vector3(540 + (-270 + 10) * 2, 960 + (-480 + 5) * 2, 0));
}

TEST_F(LayoutTest, ScreenPointsConvertToLocalAndWorldPoints) {
    // The box covers 80 to 120 in x and 30 to 70 in y; the edge checks below rely on these limits.
    auto* box = Box("box", {100, 50}, {40, 40})->GetObject().GetComponent<RectTransform>();
    Vector2 local;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, Px({110, 40}), local));
    // Local points count from the box's centre: (110, 40) - (100, 50) = (10, -10).
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, -10, 1e-4f);
    Vector3 world;
    // The point (7, 9) is far outside the box and still converts: the rectangle gives the plane,
    // not a limit.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*box, {7, 9}, world));
    EXPECT_EQ(world, Vector3(7, 9, 0));
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*box, Px({119, 69})));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*box, Px({121, 50})));

    // A rectangle scaled to nothing contains no point and converts none.
    box->GetTransform().SetLocalScale({0, 0, 0});
    // A scale of zero cannot be inverted, so the conversion reports false.
    EXPECT_FALSE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, Px({100, 50}), local));
}

TEST_F(LayoutTest, NestedCanvasGroupsMultiplyAndCombine) {
    auto* outer = Box("outer", {0, 0}, {100, 100});
    auto* inner = Box("inner", {0, 0}, {50, 50}, &outer->GetTransform());
    auto* outerGroup = outer->GetObject().AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->GetObject().AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    inner->SetColor({1, 1, 1, 0.8f});
    // Both group alphas and the image's own multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(inner->DrawnColor().a, 0.2f);
    outerGroup->SetInteractable(false);
    EXPECT_FALSE(engine::CanvasGroup::EffectiveInteractable(inner->GetObject()));
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_TRUE(engine::CanvasGroup::EffectiveInteractable(inner->GetObject()));
    // Cutting off the parent groups removes the outer alpha along with the outer interactable
    // flag, leaving 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(inner->DrawnColor().a, 0.4f);
    innerGroup->SetAlpha(3.0f);
    // Alpha is held to at most 1, so a group cannot brighten what it contains.
    EXPECT_FLOAT_EQ(innerGroup->GetAlpha(), 1.0f);
}

}  // namespace
