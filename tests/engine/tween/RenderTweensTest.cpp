/*
 * Runs the sprite and material tween shortcuts through real frames and reads the results back from
 * the renderers. The fixture makes the default ease linear, so half the duration means half the
 * change. The material test also checks that writes reach only the renderer's own instance and
 * that no tween stays active once that instance is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Tweens;

class RenderTweensTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override { Tweens::SetDefaultEase(engine::Ease::Linear); }
};

TEST_F(RenderTweensTest, SpriteFadeChangesOnlyTheAlpha) {
    auto* sprite = World().CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    engine::SpriteTweens::Fade(*sprite, 0.0f, 1.0f);
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f);
    // The fade is only half done here, so for a while two tweens write the same alpha.
    engine::SpriteTweens::Color(*sprite, engine::kBlack, 0.5f);  // the last tween made wins
    Runtime().RunFor(0.6, 0.1f);
    EXPECT_EQ(sprite->GetColor(), engine::kBlack);
}

TEST_F(RenderTweensTest, AMaterialInstanceTweenLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<engine::Material>("unit");
    shared->SetColor("_EmissionColor", engine::kWhite);
    auto* r = World().CreateObject("mesh")->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(shared);
    // GetMaterial hands out the renderer's own instance, so these tweens never write to `shared`.
    // Halfway, red has gone from 1 to 0.5 and _Intensity from 0 to 1.
    engine::MaterialTweens::Color(*r->GetMaterial(), engine::kClear, 1.0f, "_EmissionColor");
    engine::MaterialTweens::Float(*r->GetMaterial(), "_Intensity", 2.0f, 1.0f);
    Runtime().RunFor(0.5, 0.1f);
    EXPECT_NEAR(r->GetMaterial()->GetColor("_EmissionColor").r, 0.5f, 1e-4f);
    EXPECT_NEAR(r->GetMaterial()->GetFloat("_Intensity"), 1.0f, 1e-4f);
    EXPECT_EQ(shared->GetColor("_EmissionColor"), engine::kWhite);
    // The instance goes; its tweens end without writing into it.
    r->DestroyMaterialInstances();
    Runtime().RunFor(1.0, 0.1f);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

}  // namespace
