#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/framework/support/TopDownShotFixture.h"

namespace {

// The huge bird as the window draws it, seen from above: on the ground a blue bird (the elite
// purple on a red ring); high in the air only its marker, a dark disc with a red core; and its
// shots.
class BossLookTest : public testing_support::TopDownShotFixture {
  protected:
    BossLookTest() : TopDownShotFixture(8.0f) {}

    engine::SceneObject* Bird(const char* name, engine::Vector3 at, bool flying) {
        engine::SceneObject* bird = Place(name, at);
        if (bird == nullptr) return nullptr;
        bird->GetTransform().Find("Model")->GetObject().SetActive(!flying);
        bird->GetTransform().Find("TargetIndicator")->GetObject().SetActive(flying);
        return bird;
    }
};

TEST_F(BossLookTest, TheBirdOnTheGroundItsMarkerInFlightAndItsShotsShowTheirColours) {
    ASSERT_NE(Bird("HugeBurbird", {0, 0, 15.5f}, false), nullptr);
    ASSERT_NE(Bird("HugeBurbirdElite", {0, 0, 10.5f}, false), nullptr);
    ASSERT_NE(Bird("HugeBurbird", {0, 0, 5.5f}, true), nullptr);
    ASSERT_NE(Place("BirdEgg", {-3, 0.5f, 3}), nullptr);
    ASSERT_NE(Place("BirdLob", {0, 0.5f, 3}), nullptr);
    ASSERT_NE(Place("BirdFeather", {3, 0.5f, 3}), nullptr);
    Draw();
    const SDL_Color bird = At({0, 0, 15.0f});
    EXPECT_GT(bird.b, bird.r + 60) << "blue";
    const SDL_Color elite = At({0, 0, 10.0f});
    EXPECT_GT(elite.r, elite.g + 30) << "purple";
    EXPECT_GT(elite.b, elite.g + 30) << "purple";
    const SDL_Color ring = At({0, 0, 10.5f - 1.55f});
    EXPECT_GT(ring.r, ring.g + 80) << "the elite's red ring";
    const SDL_Color core = At({0, 0, 5.5f});
    EXPECT_GT(core.r, core.g + 80) << "the marker's red core";
    const SDL_Color rim = At({1.1f, 0, 5.5f});
    EXPECT_LT(rim.r + rim.g + rim.b, 120) << "the marker's dark disc";
    EXPECT_GT(rim.r + rim.g + rim.b, 0) << "the marker's dark disc";
    const SDL_Color egg = At({-3, 0.5f, 3});
    EXPECT_GT(egg.r + egg.g + egg.b, 450) << "a pale egg";
    const SDL_Color lob = At({0, 0.5f, 3});
    EXPECT_GT(lob.r, lob.g + 80) << "a red lob";
    const SDL_Color feather = At({3, 0.5f, 3});
    EXPECT_GT(feather.b, 150) << "a light blue feather";
}

}  // namespace
