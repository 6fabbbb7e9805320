/*
 * Steps the visual effect components through game time and compares the lines, scales, colours and
 * offsets they produce with values worked out by hand. The melee arc is taken from the spawn pool,
 * drawn by Hit, and returns there by itself or through Despawn; the other effects are added to
 * fresh scene objects. Their fields are set between AddComponent and the first frame, so they are
 * in place when stepping begins. Frames last 0.02 s unless a test says otherwise, which turns
 * frame counts into the durations checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pool/RSpawnPool.h"
#include "hero/hitobjects/RHitObject.h"
#include "screens/effects/BubbleFloating.h"
#include "screens/effects/EffectBeam.h"
#include "screens/effects/KnifeLight.h"
#include "screens/effects/Lightning.h"
#include "screens/effects/LineRibbon.h"
#include "screens/effects/SymbolAttention.h"
#include "screens/effects/SymbolFloating.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/support/UnitFixture.h"

namespace {

using engine::Vector3;
using Ruvan::KnifeLight;
using testing_support::ExpectNear;

class VisualEffectsTest : public unit_test::UnitFixture {
  protected:
    // Advances the whole runtime, so the clock and all components move together; 50 default frames
    // are one second.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            Runtime().Step(dt);
    }
    // Takes an arc from the pool, not yet drawn. The result is null if the spawn fails, so callers
    // assert on it before use.
    KnifeLight* Arc() {
        engine::SceneObject* arc = Ruvan::RSpawnPool::Spawn(Ruvan::RHitObject::kSwingEffect);
        return arc != nullptr ? arc->GetComponent<KnifeLight>() : nullptr;
    }
};

// The count is angle / 10 with a minimum of two, since a line needs two ends: 90 gives 9, 120
// gives 12, and 5 gives 2. Only the full circle closes into a loop.
TEST_F(VisualEffectsTest, TheMeleeArcHasAPointPerTenDegreesAtTheInsetRadius) {
    struct Case {
        float angle;
        int points;
        bool loop;
    };
    for (const Case c : {Case{90, 9, false}, Case{5, 2, false}, Case{360, 36, true}, Case{120, 12, false}}) {
        SCOPED_TRACE(c.angle);
        KnifeLight* knife = Arc();
        ASSERT_NE(knife, nullptr);
        EXPECT_FALSE(knife->Line->IsEnabled());  // hidden until drawn
        knife->Hit(2.0f, c.angle, {1, 0.1f, 0.1f, 1});
        const auto& points = knife->Line->GetPositions();
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(knife->Line->loop, c.loop);
        EXPECT_TRUE(knife->Line->IsEnabled());
        // From -angle/2 to +angle/2 about +x, radius 2 - 0.48.
        const float first = glm::radians(-c.angle / 2.0f);
        // For 90 degrees the ends lie at -45 and +45, so the first point is about (1.07, 0,
        // -1.07). For 360 both ends fall on (-1.52, 0, 0).
        ExpectNear(points.front(), {std::cos(first) * 1.52f, 0, std::sin(first) * 1.52f});
        ExpectNear(points.back(), {std::cos(-first) * 1.52f, 0, std::sin(-first) * 1.52f});
        // Handing the arc back lets the pool give it out again, so the hidden-line check at the
        // top of the loop can also meet an arc that was drawn before.
        Ruvan::RSpawnPool::Despawn(&knife->GetObject());
    }
}

// With 0.02 s frames the three checks fall at 0.08 s (still full colour), 0.16 s (part faded) and
// 0.24 s (past the 0.2 s total, so despawned). A change to the frame length or the durations moves
// these points.
TEST_F(VisualEffectsTest, TheArcShowsForATenthFadesOverATenthAndGoesBackToThePool) {
    KnifeLight* knife = Arc();
    ASSERT_NE(knife, nullptr);
    const engine::Color red(1, 0.1f, 0.1f, 1);
    knife->Hit(2.0f, 90.0f, red);
    EXPECT_EQ(knife->StartColor, red);
    // The fade ends on the same colour with alpha 0, so the arc turns transparent without changing
    // hue.
    EXPECT_EQ(knife->EndC.start, engine::Color(1, 0.1f, 0.1f, 0));
    Frames(4);
    EXPECT_EQ(knife->Line->startColor, red);
    Frames(4);
    EXPECT_LT(knife->Line->startColor.a, 1.0f);
    EXPECT_TRUE(knife->GetObject().ActiveSelf());
    Frames(4);
    // The object is still readable here because the pool switches it off and keeps it instead of
    // destroying it.
    EXPECT_FALSE(knife->GetObject().ActiveSelf());
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(&knife->GetObject()));
}

// The elements are ranked: fire wins over ice, and ice over electric. The first row therefore sets
// all three damages and each later row drops the strongest one left, down to white when none
// remains.
TEST_F(VisualEffectsTest, ASwingDrawsItsArcInItsElementsColourFacingTheSwing) {
    struct Case {
        const char* name;
        float fire, ice, elec;
        engine::Color color;
    };
    const Case cases[] = {{"fire", 1, 1, 1, {1, 0.1f, 0.1f, 1}},
                          {"ice", 0, 1, 1, {0, 0.8f, 0.8f, 1}},
                          {"electric", 0, 0, 1, {0.2f, 0.8f, 0.2f, 1}},
                          {"plain", 0, 0, 0, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ruvan::RHitObject swing;
        swing.fireDamage = c.fire;
        swing.iceDamage = c.ice;
        swing.elecDamage = c.elec;
        swing.colliderData.radius = 2.0f;
        swing.colliderData.angle = 120.0f;
        swing.firePos = {1, 0.6f, 2};
        swing.dir = {1, 0, 0};
        swing.PlayMeleeEffect();
        KnifeLight* knife = nullptr;
        // PlayMeleeEffect hands nothing back here, so the arc is found by name among the active
        // roots. The loop keeps the last match, which is why each pass has to despawn its arc
        // before the next one draws.
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == Ruvan::RHitObject::kSwingEffect)
                knife = root->GetComponent<KnifeLight>();
        ASSERT_NE(knife, nullptr);
        EXPECT_EQ(knife->StartColor, c.color);
        ExpectNear(knife->GetTransform().GetPosition(), {1, 0.6f, 2});
        // The middle of the arc lies along the swing.
        const auto world = knife->Line->WorldPositions();
        // 120 degrees give 12 points, so the middle lies between indices 5 and 6. Subtracting the
        // fire position and normalizing leaves only a direction, and the arc's radius drops out.
        ExpectNear(glm::normalize((world[5] + world[6]) * 0.5f - Vector3(1, 0.6f, 2)), {1, 0, 0}, 1e-3f);
        Ruvan::RSpawnPool::Despawn(&knife->GetObject());
    }
}

TEST_F(VisualEffectsTest, ARibbonGrowsItsChainBelowItsFirstChild) {
    engine::SceneObject* ribbon = World().CreateObject("Ribbon");
    engine::SceneObject* anchor = World().CreateObject("Anchor");
    // The child has to be in place before the component is added, because the chain hangs below it
    // and is checked before any frame has run.
    anchor->GetTransform().SetParent(&ribbon->GetTransform(), false);
    auto* line = ribbon->AddComponent<engine::LineRenderer>();
    auto* component = ribbon->AddComponent<Ruvan::LineRibbon>();
    EXPECT_EQ(component->Nodes().size(), 11u);
    EXPECT_EQ(line->GetPositionCount(), 11);
    EXPECT_EQ(component->Nodes()[1]->GetObject().GetName(), "Node1");
    Frames(1);
    // Position 10 is the last of the 11 nodes. Ten links reach (10, 10, 10), an average of one
    // unit per axis for each link.
    ExpectNear(line->GetPosition(10), {10, 10, 10});
}

TEST_F(VisualEffectsTest, ScrollingMaterialsFollowGameTime) {
    engine::SceneObject* beam = World().CreateObject("Beam");
    auto* mesh = beam->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterials({std::make_shared<engine::Material>("Beam", "Beam")});
    auto* effect = beam->AddComponent<Ruvan::EffectBeam>();
    effect->scrollSpeed = 2.0f;
    Frames(10);
    // The offset is the negative speed times the clock's reading, so ten frames move it by -0.4.
    // Comparing with GetTime keeps the check independent of where the clock started.
    ExpectNear(mesh->GetMaterial(0)->GetTextureOffset("_MainTex"), {-2.0f * engine::Time::GetTime(), 0});
}

TEST_F(VisualEffectsTest, ABubbleBreathesBetweenItsShrunkAndItsDefaultScale) {
    engine::SceneObject* bubble = World().CreateObject("Bubble");
    auto* floating = bubble->AddComponent<Ruvan::BubbleFloating>();
    floating->defaultScale = {2, 2, 2};
    Frames(1);
    const Vector3 low = floating->StartScale();
    // The bounds are 0.8 and 0.9 of the default scale 2. They also show that the value set after
    // AddComponent was used.
    for (const float axis : {low.x, low.y, low.z}) {
        EXPECT_GE(axis, 1.6f);
        EXPECT_LE(axis, 1.8f);
    }
    // The rates are whole numbers from -90 to 89, as an integer draw with an excluded upper bound
    // of 90 gives.
    for (const float rate :
         {floating->DeltaRotation().x, floating->DeltaRotation().y, floating->DeltaRotation().z}) {
        EXPECT_GE(rate, -90.0f);
        EXPECT_LE(rate, 89.0f);
        EXPECT_EQ(rate, std::floor(rate));
    }
    float smallest = 2.0f;
    float largest = 0.0f;
    // 300 frames of 0.007 s cover 2.1 s, and the fine step keeps the sampled maximum close to the
    // true one.
    for (int i = 0; i < 300; ++i) {
        Frames(1, 0.007f);
        for (const float axis :
             {bubble->GetTransform().GetLocalScale().x, bubble->GetTransform().GetLocalScale().z}) {
            smallest = std::min(smallest, axis);
            largest = std::max(largest, axis);
        }
    }
    EXPECT_GE(smallest, 1.6f - 1e-4f);
    EXPECT_LE(largest, 2.0f + 1e-4f);
    // Without this line a bubble that never grew would pass the two range checks above.
    EXPECT_GT(largest, 1.95f);
}

// The peaks are relative to the starting values: scale 2 swells to 2.4, a factor of 1.2, and
// height 1 rises to 1.3. The tolerances leave room for a peak that falls between two frames.
TEST_F(VisualEffectsTest, SymbolsPulseAndFloatOnGameTime) {
    engine::SceneObject* mark = World().CreateObject("Mark");
    mark->GetTransform().SetLocalScale({2, 2, 2});
    mark->AddComponent<Ruvan::SymbolAttention>();
    engine::SceneObject* symbol = World().CreateObject("Symbol");
    symbol->GetTransform().SetLocalPosition({0, 1, 0});
    symbol->AddComponent<Ruvan::SymbolFloating>();
    float largest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        largest = std::max(largest, mark->GetTransform().GetLocalScale().x);
        highest = std::max(highest, symbol->GetTransform().GetLocalPosition().y);
    }
    EXPECT_NEAR(largest, 2.4f, 0.05f);
    EXPECT_NEAR(highest, 1.3f, 0.01f);
    EXPECT_NEAR(symbol->GetTransform().GetLocalScale().x, 1.2f, 1e-4f);
    // 60 degrees a second about its own vertical axis, 3 s.
    ExpectNear(symbol->GetTransform().GetForward(), {0, 0, -1}, 1e-3f);

    // Paused game time holds them.
    engine::Time::SetTimeScale(0.0f);
    const Vector3 held = mark->GetTransform().GetLocalScale();
    Frames(10);
    EXPECT_EQ(mark->GetTransform().GetLocalScale(), held);
}

TEST_F(VisualEffectsTest, LightningFlashesAboveTheLightsOwnIntensityAndFadesBack) {
    engine::SceneObject* sky = World().CreateObject("Sky");
    auto* light = sky->AddComponent<engine::Light>();
    light->intensity = 0.8f;
    auto* lightning = sky->AddComponent<Ruvan::Lightning>();
    lightning->_globalLight = light;
    int flashes = 0;
    bool wasBright = false;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        EXPECT_GE(light->intensity, 0.8f - 1e-5f);
        EXPECT_LE(light->intensity, 0.8f + Ruvan::Lightning::LightningIntensity + 1e-5f);
        // The small margin keeps rounding at rest from counting as a flash. Only the step from
        // dark to bright is counted, so a flash lasting many frames adds one.
        const bool bright = light->intensity > 0.8f + 1e-5f;
        flashes += bright && !wasBright ? 1 : 0;
        wasBright = bright;
    }
    // One draw a second over 60 s, each one in ten.
    EXPECT_GE(flashes, 1);
    EXPECT_LE(flashes, 20);
}

}  // namespace
