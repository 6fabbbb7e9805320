/*
 * Draws hit-object templates from above and checks the colours that reach the picture. The shots
 * stand on a grid far enough apart to be read one by one, the arc and the beam are added next to
 * them, and a single Draw then renders them together. The samples are taken from that picture, so
 * whatever is to be seen must be placed and set up before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "framework/pool/RSpawnPool.h"
#include "hero/hitobjects/RHitObject.h"
#include "screens/effects/KnifeLight.h"
#include "tests/framework/support/TopDownShotFixture.h"

namespace {

using engine::Vector3;

// The game's hit-object templates drawn under a camera looking straight down: each shot shows as its
// own colour, and the swing arc and the beam as lines.
class HitObjectLookTest : public testing_support::TopDownShotFixture {
  protected:
    HitObjectLookTest() : TopDownShotFixture(4.0f) {}
};

TEST_F(HitObjectLookTest, ShotsShowTheirColoursAndSwingsAndBeamsTheirLines) {
    // The look is a test on how the channels relate, not an exact colour, so small changes in
    // shading do not break it.
    struct Shot {
        const char* name;
        Vector3 at;
        std::function<bool(const SDL_Color&)> looks;
    };
    const Shot shots[] = {
        {"MagicBall", {-1.5f, 1, 11.5f}, [](const SDL_Color& c) { return c.b > 150 && c.b > c.r + 60; }},
        {"FireBall", {0, 1, 11.5f}, [](const SDL_Color& c) { return c.r > 150 && c.r > c.b + 100; }},
        {"IceBall",
         {1.5f, 1, 11.5f},
         [](const SDL_Color& c) { return c.g > 150 && c.b > 150 && c.r < c.b - 40; }},
        {"ElecBall",
         {-1.5f, 1, 10},
         [](const SDL_Color& c) { return c.r > 150 && c.g > 150 && c.b < c.g - 80; }},
        {"TitanBolt", {0, 1, 10}, [](const SDL_Color& c) { return c.b > 150 && c.r > c.g + 40; }},
        {"SplinterShot", {1.5f, 1, 10}, [](const SDL_Color& c) { return c.g > 150 && c.g > c.r + 60; }},
        {"Firework",
         {-1.5f, 1, 8.5f},
         [](const SDL_Color& c) { return c.r > 150 && c.g > 120 && c.b < 100; }},
        {"Bubble", {0, 1, 8.5f}, [](const SDL_Color& c) { return c.b > 80 && c.b >= c.r; }},
    };
    for (const Shot& s : shots)
        ASSERT_NE(Place(s.name, s.at), nullptr) << s.name;

    // The arc of a fire swing, and a beam across the lower edge.
    engine::SceneObject* arc = Ruvan::RSpawnPool::Spawn(Ruvan::RHitObject::kSwingEffect);
    ASSERT_NE(arc, nullptr);
    arc->GetTransform().SetPosition({1.5f, 1, 8.0f});
    // With 360 degrees the arc closes into a ring, so it can be sampled on any side. The sample
    // below is taken 0.5 to the right of its centre.
    arc->GetComponent<Ruvan::KnifeLight>()->Hit(0.98f, 360.0f, {1, 0.1f, 0.1f, 1});
    engine::SceneObject* beam = Place("DroneBeam", {-3, 1, 7});
    ASSERT_NE(beam, nullptr);
    auto* line = beam->GetComponent<engine::LineRenderer>();
    // The line gets both of its ends here, and it is sampled at its middle, x = 0.
    line->SetPositions({{-3, 1, 7}, {3, 1, 7}});

    Draw();
    for (const Shot& s : shots) {
        const SDL_Color c = At(s.at);
        // The channels are bytes, which a stream would print as characters, hence the casts to
        // int.
        EXPECT_TRUE(s.looks(c)) << s.name << " drawn as " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
    }
    const SDL_Color ring = At({1.5f + 0.5f, 1, 8.0f});
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.r, ring.g + 80);
    const SDL_Color ray = At({0, 1, 7});
    EXPECT_GT(ray.g, 150);
    EXPECT_GT(ray.b, 150);
    EXPECT_LT(ray.r, ray.g - 60);
}

}  // namespace
