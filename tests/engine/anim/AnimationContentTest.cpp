/*
 * Takes animation content the whole way from JSON files to a playing clip. Each test writes its
 * files into content_, opens the bundles that hold them and then loads assets by name. A component
 * declared here receives a clip and a mask through its template fields, and a clip event calls
 * back into it. A clip with a bad event time comes back null and leaves an error in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipOperations.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleDownloader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestContent.h"

namespace {

// A unit-like component whose clip and mask are template fields and whose operation a clip calls.
class Dancer : public engine::Component {
  public:
    void Attack() { ++attacks; }

    engine::ClipRef animAttack;
    engine::MaskRef upperBody;
    int attacks = 0;
};

// The strings are the keys under which the prefab's JSON gives these fields, and the values there
// are asset names: "animAttack" is both a field and the clip it names.
STONETOWER_COMPONENT(Dancer, c) {
    c.Field("animAttack", &Dancer::animAttack).Field("upperBody", &Dancer::upperBody);
}

class AnimationContentTest : public testing_support::EngineFixture {
  protected:
    testing_support::TestContent content_;
};

TEST_F(AnimationContentTest, TemplatesNameClipsAndMasksThatThePlayerPlays) {
    // Ties the operation name in the clip's event to the member function, so the event at 0.2 s
    // can reach Attack().
    engine::ClipOperations::Register<Dancer>("Attack", &Dancer::Attack);
    content_.Write("anims/units/animAttack.anim.json",
                   R"({"length": 0.5, "events": [{"time": 0.2, "operation": "Attack"}]})");
    content_.Write("configs/masks/_UpperBody.json", R"({"parts": ["spine", "spine/arm.r"]})");
    content_.Write("prefabs/Dancer.prefab.json", R"({"components": [
        {"component": "AnimationPlayer"},
        {"component": "Dancer", "animAttack": "animAttack", "upperBody": "_UpperBody"}]})");
    // The prefab names a clip and a mask that live in the other two bundles, so all three are open
    // before it is loaded.
    auto& bundles = engine::BundleDownloader::Current();
    ASSERT_NE(bundles.OpenNow("anims"), nullptr);
    ASSERT_NE(bundles.OpenNow("configs"), nullptr);
    ASSERT_NE(bundles.OpenNow("prefabs"), nullptr);

    const auto prototype = engine::Assets::Load<engine::SceneObject>("Dancer");
    ASSERT_NE(prototype, nullptr);
    engine::SceneObject* dancer = engine::Instantiate(*prototype);
    auto* unit = dancer->GetComponent<Dancer>();
    auto* player = dancer->GetComponent<engine::AnimationPlayer>();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(unit->animAttack, nullptr);
    EXPECT_FLOAT_EQ(unit->animAttack->GetLength(), 0.5f);
    // The bundle shares one clip between the template and every copy.
    EXPECT_EQ(unit->animAttack, engine::Assets::Load<engine::AnimationClip>("animattack"));
    ASSERT_NE(unit->upperBody, nullptr);
    EXPECT_TRUE(unit->upperBody->Contains("spine/arm.r"));

    // The mask goes on layer 1, while Play on the player itself uses the base layer.
    player->Layer(1)->SetMask(unit->upperBody);
    player->Play(unit->animAttack, 0.1f, engine::FadeMode::FromStart);
    // 0.3 s in steps of 0.02 s passes the event at 0.2 s but stops short of the clip's end at 0.5
    // s, so exactly one attack is counted.
    Runtime().RunFor(0.3, 0.02f);
    EXPECT_EQ(unit->attacks, 1);
}

TEST_F(AnimationContentTest, ABadClipFileIsRefusedNamingItsFile) {
    content_.Write("anims/broken.anim.json",
                   R"({"length": 1, "events": [{"time": 2, "operation": "Attack"}]})");
    ASSERT_NE(engine::BundleDownloader::Current().OpenNow("anims"), nullptr);
    EXPECT_EQ(engine::Assets::Load<engine::AnimationClip>("broken"), nullptr);
    EXPECT_TRUE(log_.Contains(
        engine::LogLevel::Error,
        R"(Clip "broken" (anims/broken.anim.json): field "events[0].time" is 2, outside the clip (0 to 1))"));
}

}  // namespace
