#include "units/arena/MovingObstacle.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"

namespace Ruvan {

void MovingObstacle::Start() {
    _lifeTimer = engine::Time::GetTime();
    if (auto* body = GetObject().GetComponent<engine::Rigidbody>(); body != nullptr) {
        const float up = engine::Random::Range(5.0f, 10.0f);
        body->AddForce(engine::Vector3(0.0f, up, 0.0f), engine::ForceMode::Impulse);
        const float x = engine::Random::Range(0.0f, 5.0f);
        const float y = engine::Random::Range(0.0f, 5.0f);
        const float z = engine::Random::Range(0.0f, 5.0f);
        body->AddTorque(engine::Vector3(x, y, z), engine::ForceMode::Impulse);
    }
}

void MovingObstacle::Update() {
    if (engine::Time::GetTime() - _lifeTimer <= 3.0f) return;
    RRenderUtils::SpawnParticle(kSmokeEffect, true, nullptr, true, GetTransform().GetPosition(), false);
    // A prop that a map holds was never taken from the pool: it goes out of sight the same way,
    // rather than smoking again every frame.
    if (RSpawnPool::IsInUsed(&GetObject())) {
        RSpawnPool::Despawn(&GetObject());
    } else {
        GetObject().SetActive(false);
    }
}

STONETOWER_COMPONENT(MovingObstacle, c) {
    (void)c;
}

}  // namespace Ruvan
