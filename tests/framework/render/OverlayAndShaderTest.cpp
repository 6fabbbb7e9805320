/*
 * Covers three rendering helpers: the black cover reached through BlackCamera's static calls, the
 * shader globals written by GlobalShaderSetting, and the sprite size tween of RTweenUtils. The
 * cover and the sprite are checked over stepped frames with linear easing, so values in mid-tween
 * can be worked out by hand. The shader globals are read straight after the component is added.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "framework/render/BlackCamera.h"
#include "framework/render/GlobalShaderSetting.h"
#include "framework/render/RTweenUtils.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace Ruvan {
namespace {

class OverlayAndShaderTest : public testing_support::FrameworkFixture {};

TEST_F(OverlayAndShaderTest, TheCoverIsOpaqueWhenMadeAndFadesWithATween) {
    BlackCamera::CameraColor(0.5f);  // no cover yet: nothing
    auto* object = World().CreateObject("cover");
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(engine::kWhite);
    // Adding the component takes the Image already on the object as SelfImage and turns it from
    // white to opaque black.
    object->AddComponent<BlackCamera>();
    EXPECT_EQ(BlackCamera::SelfImage().Get(), image);
    EXPECT_EQ(image->GetColor(), engine::kBlack);
    // The argument is the alpha alone; the colour stays black.
    BlackCamera::CameraColor(0.4f);
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0, 0, 0.4f));

    // A run's set-up: opaque, then transparent black over 0.5 s.
    BlackCamera::CameraColor(1.0f);
    engine::UITweens::ColorTo(*BlackCamera::SelfImage(), engine::Color(0, 0, 0, 0), 0.5f)
        .SetEase(engine::Ease::Linear);
    Runtime().RunFor(0.25, 0.05f);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4f);
    // This brings the total to 0.55 s, past the tween's 0.5 s, so the end colour is met exactly
    // and not just approached.
    Runtime().RunFor(0.3, 0.05f);
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0, 0, 0));

    engine::Destroy(object);
    Runtime().Step(0.1f);
    // SelfImage is a static reference that outlives the cover, so it has to read as null once the
    // object is gone.
    EXPECT_TRUE(engine::IsNull(BlackCamera::SelfImage()));
    BlackCamera::CameraColor(1.0f);
}

TEST_F(OverlayAndShaderTest, GlobalShaderSettingSetsTheSixGlobalsWhenMade) {
    auto* setting = World().CreateObject("shaders")->AddComponent<GlobalShaderSetting>();
    // No frame has run since AddComponent, so the globals must be set while the component is being
    // made.
    EXPECT_EQ(engine::Shader::GetGlobalColor("_GlobalAmbientColor"), setting->GlobalAmbientColor);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalAmbientBrightness"), 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_GlobalWindDirection"),
              engine::Vector4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(engine::Shader::GetGlobalVector("_GlobalShadowDirection"),
              engine::Vector4(-0.3f, 0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalShadowHeight"), 0.1f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalShadowAlpha"), 0.25f);
}

TEST_F(OverlayAndShaderTest, DOScaleTweensTheSpritesDrawnSizeNotItsScale) {
    auto* sprite = World().CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
    engine::Tween t = RTweenUtils::DOScale(sprite, {3, 5}, 1.0f).SetEase(engine::Ease::Linear);
    Runtime().RunFor(0.5, 0.1f);
    // Halfway from a drawn size of 1 by 1 to 3 by 5: (1 + 3) / 2 = 2 and (1 + 5) / 2 = 3.
    EXPECT_NEAR(sprite->GetSize().x, 2.0f, 1e-4f);
    EXPECT_NEAR(sprite->GetSize().y, 3.0f, 1e-4f);
    EXPECT_EQ(sprite->GetTransform().GetLocalScale(), engine::Vector3(1.0f));
    EXPECT_EQ(engine::Tweens::Kill(sprite), 1);  // the renderer is the target
    // A null sprite yields a tween that is not active, which callers can still query.
    EXPECT_FALSE(RTweenUtils::DOScale(nullptr, {1, 1}, 1.0f).IsActive());
}

}  // namespace
}  // namespace Ruvan
