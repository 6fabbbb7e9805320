/*
 * Writes physics prefabs and a material as JSON content, opens them as bundles and checks that an
 * instantiated copy has the same body, colliders and material. The order matters: the files are
 * written first, then the configs bundle with the material is opened, then the prefabs that refer
 * to it by name. A second prefab names an absent material and has to load as null with a log
 * entry.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/content/BundleDownloader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TestContent.h"

namespace {

using engine::Vector3;

class TemplateFieldsTest : public testing_support::PhysicsFixture {
  protected:
    testing_support::TestContent content_;
};

TEST_F(TemplateFieldsTest, TemplatesCarryBodiesCollidersAndMaterialsByName) {
    content_.Write("configs/No_Friction.json",
                   R"({"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"})");
    // The constraints value 116 is 64 + 32 + 16 + 4, read back below as a frozen Y position plus
    // frozen rotation. Shield has a collider but no Rigidbody of its own, so it has to attach to
    // the body on the root.
    content_.Write("prefabs/Unit.prefab.json", R"({
      "components": [
        {"component": "Rigidbody", "mass": 3, "useGravity": false, "constraints": 116},
        {"component": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
         "material": "No_Friction"}
      ],
      "children": [
        {"name": "Shield", "components": [{"component": "BoxCollider", "size": [1, 1, 0.2], "isTrigger": true}]}
      ]
    })");
    content_.Write("prefabs/Bad.prefab.json",
                   R"({"components": [{"component": "SphereCollider", "material": "Nowhere"}]})");
    ASSERT_NE(engine::BundleDownloader::Current().OpenNow("configs"), nullptr);
    auto bundle = engine::BundleDownloader::Current().OpenNow("prefabs");
    ASSERT_NE(bundle, nullptr);
    auto tpl = bundle->LoadAsset<engine::ObjectTemplate>("Unit");
    ASSERT_NE(tpl, nullptr);

    engine::SceneObject* unit = engine::Instantiate(tpl->Root());
    unit->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    // No physics step runs here, so the moved transform is synchronised by hand before the overlap
    // query looks at the new place.
    engine::Physics::SyncTransforms();
    auto* body = unit->GetComponent<engine::Rigidbody>();
    auto* capsule = unit->GetComponent<engine::CapsuleCollider>();
    auto* shield = unit->GetTransform().Find("Shield")->GetObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(body->GetMass(), 3.0f);
    EXPECT_EQ(body->GetConstraints(), engine::kFreezePositionY | engine::kFreezeRotation);
    EXPECT_EQ(capsule->GetMaterial().GetName(), "No_Friction");
    EXPECT_EQ(capsule->GetMaterial().GetFrictionCombine(), engine::PhysicMaterial::Combine::Minimum);
    EXPECT_EQ(capsule->GetAttachedRigidbody(), body);
    EXPECT_EQ(shield->GetAttachedRigidbody(), body);
    EXPECT_TRUE(shield->IsTrigger());
    std::array<engine::Collider*, 4> found{};
    // The query centre, 0.45 above the unit, lies inside both the capsule (0 to 1.8 high) and the
    // shield box (up to 0.5), so the trigger counts too. Four slots leave room for an unexpected
    // third hit to show.
    EXPECT_EQ(engine::Physics::OverlapSphere({2.0f, 0.45f, 3.0f}, 0.1f, found), 2);

    EXPECT_EQ(bundle->LoadAsset<engine::ObjectTemplate>("Bad"), nullptr);
    EXPECT_TRUE(log_.Contains("no physic material \"Nowhere\""));
}

}  // namespace
