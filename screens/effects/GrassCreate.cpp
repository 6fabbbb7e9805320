/*
 * Plants grass where the mouse points. A press becomes a ray from the main camera, tested against
 * the ground layer alone, and a hit places a new copy under Plane, which _grass then refers to.
 */
#include "screens/effects/GrassCreate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Ruvan {

void GrassCreate::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || GrassPrefab == nullptr) return;
    const engine::Camera* camera = engine::Camera::Main();
    const int ground = engine::Layers::NameToLayer(kGroundLayer);
    // A negative index means the layer name is unknown, and the shift that builds the mask needs a
    // valid one.
    if (camera == nullptr || ground < 0) return;
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(mouse, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength,
                                  1u << static_cast<unsigned>(ground)))
        return;
    engine::SceneObject* grass = engine::Instantiate(GrassPrefab->Root(), Plane.Get());
    // Set as a world position after parenting, so Plane's own placement does not move the grass
    // away from the hit.
    grass->GetTransform().SetPosition(hit.point + engine::Vector3(0.0f, 0.4f, 0.4f));
    grass->GetTransform().SetLocalEulerAngles(engine::Vector3(45.0f, 0.0f, 0.0f));
    _grass = grass;
}

STONETOWER_COMPONENT(GrassCreate, c) {
    c.Field("Plane", &GrassCreate::Plane).Field("GrassPrefab", &GrassCreate::GrassPrefab);
}

}  // namespace Ruvan
