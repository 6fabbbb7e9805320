/*
 * Runs UI tweens on one image step by step and checks their values midway, at the end, under a
 * stopped time scale and after their target is destroyed. Linear easing makes the midway values
 * easy to work out.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::UITweens;
using engine::Vector2;

class UITweensTest : public ui_test::UIFixture {};

TEST_F(UITweensTest, FadesAndMovesReachTheirEndsAndDieWithTheirTarget) {
    auto* image = Box("image", {0, 0}, {10, 10});
    auto* group = image->GetObject().AddComponent<engine::CanvasGroup>();
    auto* rect = image->GetObject().GetComponent<engine::RectTransform>();
    UITweens::Fade(*image, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    UITweens::Fade(*group, 0.5f, 0.2f).SetEase(engine::Ease::Linear);
    UITweens::AnchorPos(*rect, {0, 50}, 0.2f).SetEase(engine::Ease::Linear);
    // On the unscaled clock a fade runs while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    // The delay lets this return to 0 finish last: at 0.4 s of unscaled time, against 0.3 s for
    // the move to 50, which lost 0.1 s to the pause.
    UITweens::AnchorPosY(*rect, 0, 0.2f).SetDelay(0.2f).SetUnscaled();
    Runtime().Step(0.1f);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);  // scaled tweens wait
    engine::Time::SetTimeScale(1.0f);
    Runtime().Step(0.1f);
    // Half of the 0.2 s has passed on the scaled clock: 1 to 0 stands at 0.5, and the group's 1 to
    // 0.5 at 0.75.
    EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->GetAlpha(), 0.75f, 1e-4f);
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2(0, 0));

    UITweens::ColorTo(*image, {1, 0, 0, 1}, 1.0f);
    // The result counts the tweens stopped; the finished fade no longer counts, so just the colour
    // tween is left.
    EXPECT_EQ(engine::Tweens::Kill(*image), 1);
    UITweens::Fade(*image, 1.0f, 1.0f);
    engine::Destroy(&image->GetObject());
    Runtime().RunFor(1.5, 0.1f);  // ends quietly, no access to the freed image
}

}  // namespace
