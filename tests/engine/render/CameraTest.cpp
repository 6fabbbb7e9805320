/*
 * Places cameras in a world with a fixed screen size and compares their conversions between world,
 * viewport, screen and rays with values worked out by hand. Viewport and screen points carry the
 * distance in front of the camera as z, which is what lets them be turned back into world points.
 * The last test covers which camera is picked as the main one as cameras are disabled and
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorAsserts.h"

namespace {

using engine::Camera;
using engine::Vector3;

using testing_support::ExpectNear;

class CameraTest : public testing_support::EngineFixture {
  protected:
    // The expected numbers rest on this size: 1000 / 2000 gives an aspect of 0.5.
    void SetUp() override { engine::Screen::SetResolution(1000, 2000); }
    Camera* MakeCamera(const std::string& tag = "Untagged") {
        auto* object = World().CreateObject("camera");
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicViewMapsABoxOntoTheViewport) {
    Camera* c = MakeCamera();
    c->orthographic = true;
    c->orthographicSize = 10.0f;  // 20 high, 10 wide at aspect 0.5
    c->GetTransform().SetPosition({0, 0, -10});
    ExpectNear(c->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    // Half the view is 5 wide and 10 high, so this is the upper right corner; its depth is 30 -
    // (-10) = 40.
    ExpectNear(c->WorldToViewportPoint({5, 10, 30}), {1, 1, 40});
    ExpectNear(c->WorldToScreenPoint({-5, -10, 0}), {0, 0, 10});
    ExpectNear(c->ScreenToWorldPoint({1000, 1000, 10}), {5, 0, 0});
    const engine::Ray ray = c->ScreenPointToRay({250, 1500, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // Pixel 250 of 1000 is 0.25 across: (0.25 - 0.5) * 10 = -2.5. Pixel 1500 of 2000 is 0.75 up:
    // 0.25 * 20 = 5. The ray starts on the near plane, not at the camera.
    ExpectNear(ray.origin, {-2.5f, 5, -10 + c->nearClipPlane});
}

TEST_F(CameraTest, PerspectiveViewWidensWithDepthAndFollowsTheCamerasTurn) {
    Camera* c = MakeCamera();
    c->fieldOfView = 90.0f;                        // at depth d the view is 2d high
    c->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
    ExpectNear(c->WorldToViewportPoint({10, 10, 0}), {0.5f, 1.0f, 10});
    // At depth 4 the view is 8 high and 4 wide, so 2 to the side is its edge.
    ExpectNear(c->WorldToViewportPoint({4, 0, -2}), {1.0f, 0.5f, 4});  // right of +x is -z
    for (const Vector3 world : {Vector3(7, 1, 2), Vector3(3, -2, -1)})
        ExpectNear(c->ViewportToWorldPoint(c->WorldToViewportPoint(world)), world, 1e-3f);
    const engine::Ray ray = c->ViewportPointToRay({0.5f, 1.0f, 0});
    ExpectNear(ray.direction, glm::normalize(Vector3(1, 1, 0)));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera();
    Camera* first = MakeCamera("MainCamera");
    Camera* second = MakeCamera("MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    engine::Destroy(&second->GetObject());
    // The runtime steps once before Main is asked again. The untagged camera is still there and
    // must not stand in.
    Runtime().Step(0.1f);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
