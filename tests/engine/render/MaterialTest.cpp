/*
 * Checks how materials store values and how renderers share them. A renderer hands out the shared
 * material until its own instance is asked for; from then on that slot holds the instance, and
 * changes to it must not reach other renderers. Values are keyed by integer property ids that
 * stand for names, and a set value is kept even when the shader lacks the property. Global shader
 * values live in the runtime, so replacing the runtime clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public testing_support::EngineFixture {
  protected:
    // Builds a new material on each call, so a test that needs two renderers to share one has to
    // pass the same pointer to both. It declares two properties but sets only the emission colour.
    std::shared_ptr<Material> UnitMaterial() {
        auto m = std::make_shared<Material>("unit", "Toon");
        m->AddProperty("_EmissionColor");
        m->AddProperty("_Color");
        m->SetColor("_EmissionColor", {0.2f, 0.2f, 0.2f, 1.0f});
        m->EnableKeyword("_RIM");
        return m;
    }
    // The order of the list is the slot order used by the index arguments of the renderer's
    // getters.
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
    // Asking for the material replaces slot 0 with a copy that takes over values, properties and
    // keywords, and adds "(Instance)" to the name.
    ASSERT_NE(instance, shared);
    EXPECT_TRUE(instance->IsInstance());
    EXPECT_EQ(instance->GetName(), "unit (Instance)");
    EXPECT_TRUE(instance->HasProperty("_EmissionColor"));
    EXPECT_TRUE(instance->IsKeywordEnabled("_RIM"));
    instance->SetColor("_EmissionColor", engine::kWhite);
    instance->EnableKeyword("_EMISSION");
    EXPECT_EQ(a->GetMaterial(), instance);  // made once
    // Once the instance exists, the shared getter returns it too, so it no longer leads to the
    // original.
    EXPECT_EQ(a->GetSharedMaterial(), instance);
    EXPECT_EQ(b->GetSharedMaterial()->GetColor("_EmissionColor"), engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    // The second slot keeps its shared material until asked.
    EXPECT_FALSE(a->GetSharedMaterial(1)->IsInstance());
    EXPECT_TRUE(a->GetMaterial(1)->IsInstance());
    // Dropping the instances puts the original shared material back in the slot.
    a->DestroyMaterialInstances();
    EXPECT_EQ(a->GetSharedMaterial(), shared);
    // The renderer has two slots, so index 5 is out of range and gives null.
    EXPECT_EQ(a->GetMaterial(5), nullptr);
}

// The raw instance a per-frame caller uses is GetMaterial's own, and follows a swapped material.
TEST_F(MaterialTest, MaterialInstanceIsTheSlotsInstanceAndFollowsASwap) {
    auto shared = UnitMaterial();
    MeshRenderer* r = MakeRenderer({shared});
    engine::Material* first = r->MaterialInstance();
    ASSERT_NE(first, nullptr);
    // Both getters must agree on one instance; otherwise a change made through the raw pointer
    // would not show through the shared one.
    EXPECT_EQ(first, r->GetMaterial().get());
    EXPECT_EQ(r->MaterialInstance(), first);
    EXPECT_EQ(r->MaterialInstance(1), nullptr);
    EXPECT_EQ(r->MaterialInstance(-1), nullptr);
    auto other = std::make_shared<Material>("other", "Toon");
    // Setting a new shared material retires the old instance, so a raw pointer kept from before
    // the swap must be fetched again. The name check shows that the next instance is copied from
    // the new material.
    r->SetSharedMaterial(other);
    engine::Material* second = r->MaterialInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "other (Instance)");
    EXPECT_EQ(second, r->GetMaterial().get());
    // An empty slot has nothing to copy, so it gives null, as an index out of range does.
    r->SetSharedMaterial(nullptr);
    EXPECT_EQ(r->MaterialInstance(), nullptr);
}

// Compares by position, so it also checks that the material lists its values by ascending id, the
// order in which std::map iterates. Passing both end iterators makes a difference in length count
// as unequal.
template <typename Values, typename Map>
bool SameAs(const Values& values, const Map& map) {
    return std::equal(values.begin(), values.end(), map.begin(), map.end(), [](const auto& a, const auto& b) {
        return a.first == b.first && a.second == b.second;
    });
}

// Values set in any order, past what a material keeps inline, read back as a map of them would:
// the last value set, once per id, listed in order of id; an instance copies them.
TEST_F(MaterialTest, ValuesSetInAnyOrderReadBackLikeAMapOfThem) {
    Material m("m", "Toon");
    std::vector<int> ids;
    for (const char* name : {"_P0", "_P1", "_P2", "_P3", "_P4", "_P5", "_P6"})
        ids.push_back(engine::ShaderProperty::ToId(name));
    std::map<int, engine::Color> colors;
    std::map<int, float> floats;
    int step = 0;
    // Seven ids are set in nine steps, with 3 and 0 given twice, so an overwrite must not add an
    // entry. Id 0 is set at steps 1 and 8 and has to end with the values of step 8.
    for (const int order : {3, 0, 5, 1, 3, 6, 2, 4, 0}) {
        const int id = ids[static_cast<std::size_t>(order)];
        const engine::Color color(static_cast<float>(step), static_cast<float>(order), 0, 1);
        m.SetColor(id, color);
        colors[id] = color;
        // Only even positions get a float, which leaves 1, 3 and 5 to read back as zero.
        if (order % 2 == 0) {
            m.SetFloat(id, static_cast<float>(step));
            floats[id] = static_cast<float>(step);
        }
        // Runs again for the repeated ids, so adding a property twice has to be harmless.
        m.AddProperty(id);
        ++step;
        // The same after every step, across the move from inline to the heap.
        ASSERT_EQ(m.Colors().size(), colors.size());
        EXPECT_TRUE(SameAs(m.Colors(), colors));
    }
    const auto copy = m.Instantiate();
    for (const Material* each : {&m, copy.get()}) {
        EXPECT_TRUE(SameAs(each->Colors(), colors));
        EXPECT_TRUE(SameAs(each->Floats(), floats));
        for (const int id : ids) {
            EXPECT_TRUE(each->HasProperty(id));
            EXPECT_EQ(each->GetColor(id), colors[id]);
            // The count check keeps operator[] from inserting zeros into floats for ids that never
            // had one; the extra entries would make the comparison fail for the copy. Every id has
            // a colour, so colors needs no such check.
            EXPECT_FLOAT_EQ(each->GetFloat(id), floats.count(id) != 0 ? floats[id] : 0.0f);
        }
        EXPECT_FALSE(each->HasProperty("_Other"));
        EXPECT_EQ(each->GetColor("_Other"), engine::kClear);
    }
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
    // Without a name the colour goes to "_Color".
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
    // Reset first, so that the old runtime is gone before the new one is constructed. A plain
    // assignment would construct the new one while the old one still existed.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GlobalShadowAlpha"), 0.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_GlobalAmbientColor"), engine::kClear);
}

}  // namespace
