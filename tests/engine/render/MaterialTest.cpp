#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public testing_support::EngineFixture {
  protected:
    std::shared_ptr<Material> UnitMaterial() {
        auto m = std::make_shared<Material>("unit", "Toon");
        m->AddProperty("_EmissionColor");
        m->AddProperty("_Color");
        m->SetColor("_EmissionColor", {0.2f, 0.2f, 0.2f, 1.0f});
        m->EnableKeyword("_RIM");
        return m;
    }
    MeshRenderer* MakeRenderer(std::vector<std::shared_ptr<Material>> materials) {
        auto* r = World().CreateObject("mesh")->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    }
};

TEST_F(MaterialTest, ChangingARenderersMaterialChangesOnlyItsOwnInstance) {
    auto shared = UnitMaterial();
    MeshRenderer* a = MakeRenderer({shared, std::make_shared<Material>("shadow")});
    MeshRenderer* b = MakeRenderer({shared});
    auto instance = a->GetMaterial();
    ASSERT_NE(instance, shared);
    EXPECT_TRUE(instance->IsInstance());
    EXPECT_EQ(instance->GetName(), "unit (Instance)");
    EXPECT_TRUE(instance->HasProperty("_EmissionColor"));
    EXPECT_TRUE(instance->IsKeywordEnabled("_RIM"));
    instance->SetColor("_EmissionColor", engine::kWhite);
    instance->EnableKeyword("_EMISSION");
    EXPECT_EQ(a->GetMaterial(), instance);  // made once
    EXPECT_EQ(a->GetSharedMaterial(), instance);
    EXPECT_EQ(b->GetSharedMaterial()->GetColor("_EmissionColor"), engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    // The second slot keeps its shared material until asked.
    EXPECT_FALSE(a->GetSharedMaterial(1)->IsInstance());
    EXPECT_TRUE(a->GetMaterial(1)->IsInstance());
    a->DestroyMaterialInstances();
    EXPECT_EQ(a->GetSharedMaterial(), shared);
    EXPECT_EQ(a->GetMaterial(5), nullptr);
}

TEST_F(MaterialTest, HasPropertyAnswersFromTheShaderAndUnsetValuesReadZero) {
    auto m = UnitMaterial();
    const int id = engine::Shader::PropertyToId("_ShadowHeight");
    EXPECT_EQ(id, engine::ShaderProperty::ToId("_ShadowHeight"));
    EXPECT_EQ(engine::ShaderProperty::NameOf(id), "_ShadowHeight");
    EXPECT_FALSE(m->HasProperty(id));
    m->SetFloat(id, 0.1f);  // kept, but the shader has no such property
    EXPECT_FALSE(m->HasProperty(id));
    EXPECT_FLOAT_EQ(m->GetFloat(id), 0.1f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m->GetVector("_Missing"), engine::Vector4(0.0f));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), engine::Vector2(0.0f));
    m->SetTextureOffset("_MainTex", {-0.5f, 0.0f});
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), engine::Vector2(-0.5f, 0.0f));
    m->SetColor(engine::kBlack);
    EXPECT_EQ(m->GetColor("_Color"), engine::kBlack);
}

TEST_F(MaterialTest, GlobalShaderParametersBelongToTheirRuntime) {
    engine::Shader::SetGlobalColor("_GlobalAmbientColor", {0.5f, 0.5f, 0.5f, 1.0f});
    engine::Shader::SetGlobalFloat("_GlobalShadowAlpha", 0.25f);
    engine::Shader::SetGlobalVector("_GlobalShadowDirection", {-0.3f, 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(engine::Shader::GetGlobalColor("_GlobalAmbientColor"), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalShadowAlpha"), 0.25f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_GlobalShadowDirection"),
              engine::Vector4(-0.3f, 0.5f, 0.0f, 0.0f));
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalShadowAlpha"), 0.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_GlobalAmbientColor"), engine::kClear);
}

}  // namespace
