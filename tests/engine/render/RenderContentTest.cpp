/*
 * Checks that prefabs and materials written as JSON turn into working particle systems, mesh
 * renderers, lights and cameras. The setup writes all the content and opens the materials bundle;
 * a test then loads a template from the prefabs bundle, instantiates it and reads the components
 * of the copy. Malformed content has to give a null result and an error that names where the fault
 * lies, so the second test checks the log as well as the return value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

using engine::SceneObject;

// One prefab with a component of each kind: the effect on the root and the others on named
// children, so each can be found by name in the copy. Start lifetime is left out on purpose, to
// show that a default survives loading.
constexpr const char* kAura = R"({
  "rotation": [-90, 0, 0],
  "components": [{"component": "ParticleSystem",
                  "main": {"duration": 1.5, "loop": false, "startColor": [0.25, 0.75, 1, 0.6]},
                  "emission": {"rateOverTime": 0, "burstCount": 12},
                  "shape": {"radius": 0.5},
                  "colorOverLifetime": {"enabled": true,
                                        "color": {"colorKeys": [[1, 1, 1, 0]], "alphaKeys": [[1, 0], [0, 1]]}}}],
  "children": [
    {"name": "Glow", "components": [{"component": "MeshRenderer", "shape": "Quad", "size": [2, 2, 1],
                                     "materials": ["Glow", "Shadow"]}]},
    {"name": "Light", "components": [{"component": "Light", "range": 5, "intensity": 2, "color": [0, 1, 1, 1]}]},
    {"name": "Eye", "components": [{"component": "Camera", "orthographic": true, "orthographicSize": 12}]}
  ]
})";

class RenderContentTest : public testing_support::EngineFixture {
  protected:
    // The materials bundle is opened here because the Aura prefab refers to Glow and Shadow by
    // name alone. The prefabs bundle is opened later, by Load.
    void SetUp() override {
        content_.Write(
            "materials/Glow.mat.json",
            R"({"shader": "Additive", "colors": {"_Color": [1, 1, 1, 0.5]}, "keywords": ["_GLOW"]})");
        // "_ShadowHeight" becomes a property by being given a value, "_ShadowAlpha" by being
        // listed without one.
        content_.Write(
            "materials/Shadow.mat.json",
            R"({"floats": {"_ShadowHeight": 0.1}, "vectors": {"_ShadowDirection": [-0.3, 0.5, 0, 0]},
                           "properties": ["_ShadowAlpha"]})");
        // Text where a number belongs. It sits beside the good materials, which must stay usable
        // despite it.
        content_.Write("materials/Broken.mat.json", R"({"floats": {"_X": "high"}})");
        content_.Write("prefabs/Aura.prefab.json", kAura);
        engine::BundleDownloader::Current().OpenNow("materials");
    }
    // Gives null both when the bundle cannot be opened and when the asset is refused, so callers
    // assert on the result before using it.
    std::shared_ptr<engine::ObjectTemplate> Load(const char* name) {
        auto bundle = engine::BundleDownloader::Current().OpenNow("prefabs");
        return bundle ? bundle->LoadAsset<engine::ObjectTemplate>(name) : nullptr;
    }

    testing_support::TestContent content_;
};

TEST_F(RenderContentTest, ATemplateCarriesEffectsRenderersLightsAndCamerasIntoItsCopies) {
    auto tpl = Load("Aura");
    ASSERT_NE(tpl, nullptr);
    SceneObject* copy = engine::Instantiate(tpl->Root());
    auto* ps = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main.duration, 1.5f);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FLOAT_EQ(ps->main.startLifetime, 5.0f);  // not given: the default stays
    EXPECT_EQ(ps->main.startColor, engine::Color(0.25f, 0.75f, 1.0f, 0.6f));
    EXPECT_FLOAT_EQ(ps->shape.radius, 0.5f);
    // The emission rate is 0, so all 12 particles come from the burst. They are there without a
    // single frame having run since the copy was made.
    EXPECT_EQ(ps->ParticleCount(), 12);  // the burst of a copy that plays on enable
    // Alpha runs from 1 at the start to 0 at the end, so halfway it is 0.5.
    EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(0.5f).a, 0.5f, 1e-5f);

    auto* glow = copy->GetTransform().Find("Glow")->GetObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->shape, engine::MeshShape::Quad);
    // Asserted before the slots are read by index; they follow the order of the "materials" list,
    // Glow first and Shadow second.
    ASSERT_EQ(glow->MaterialCount(), 2);
    EXPECT_EQ(glow->GetSharedMaterial(0)->GetShader(), "Additive");
    EXPECT_TRUE(glow->GetSharedMaterial(0)->IsKeywordEnabled("_GLOW"));
    EXPECT_TRUE(glow->GetSharedMaterial(1)->HasProperty("_ShadowHeight"));
    EXPECT_TRUE(glow->GetSharedMaterial(1)->HasProperty("_ShadowAlpha"));
    // Neither given a value nor listed in the file, so the material does not claim it.
    EXPECT_FALSE(glow->GetSharedMaterial(1)->HasProperty("_ShadowRange"));
    EXPECT_EQ(glow->GetSharedMaterial(1)->GetVector("_ShadowDirection"), engine::Vector4(-0.3f, 0.5f, 0, 0));

    auto* light = copy->GetTransform().Find("Light")->GetObject().GetComponent<engine::Light>();
    EXPECT_FLOAT_EQ(light->range, 5.0f);
    EXPECT_EQ(light->color, engine::Color(0, 1, 1, 1));
    EXPECT_TRUE(copy->GetTransform().Find("Eye")->GetObject().GetComponent<engine::Camera>()->orthographic);
}

TEST_F(RenderContentTest, BadMaterialsAndModuleFieldsAreRefusedWithTheirPlace) {
    EXPECT_EQ(engine::Assets::Load<engine::Material>("Broken"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "materials/Broken.mat.json: \"_X\" needs a number"));
    // The particle module has "startLifetime", not "lifetime". An unknown key refuses the whole
    // template rather than being skipped, so a misspelt setting cannot quietly fall back to its
    // default.
    const char* bad = R"({"components": [{"component": "ParticleSystem", "main": {"lifetime": 2}}]})";
    // Parsed straight from text, with a name and a path passed in, so no content file is needed
    // for the bad cases.
    EXPECT_EQ(engine::ObjectTemplate::FromJson(nlohmann::json::parse(bad), "T", "x/T.prefab.json"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "ParticleSystem.main: unknown key \"lifetime\""));
    // Here the key is known but its value is not the name of a mesh shape, which is refused in the
    // same way.
    const char* shape = R"({"components": [{"component": "MeshRenderer", "shape": "Cone"}]})";
    EXPECT_EQ(engine::ObjectTemplate::FromJson(nlohmann::json::parse(shape), "T", "x/T.prefab.json"),
              nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MeshRenderer.shape: unknown name \"Cone\""));
}

}  // namespace
