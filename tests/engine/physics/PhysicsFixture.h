/*
 * Builds the scenes that physics tests query: each shape helper creates a named object through
 * Object, which places it in the world, then adds one collider and sets its dimensions. The
 * collider pointer comes back raw, so a test can move, disable or destroy it, or pass it to Body.
 */
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// Scene objects with one collider each, placed in the world.
class PhysicsFixture : public EngineFixture {
  protected:
    engine::SphereCollider* Sphere(const engine::Vector3& at, float radius,
                                   const std::string& name = "sphere") {
        auto* c = Object(name, at)->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    // Size is the full edge length, so a box of size 1 centred at z = 5 has its near face at z =
    // 4.5.
    engine::BoxCollider* Box(const engine::Vector3& at, const engine::Vector3& size,
                             const std::string& name = "box",
                             const engine::Vector3& eulerDegrees = engine::Vector3(0.0f)) {
        engine::SceneObject* o = Object(name, at);
        // The turn is set before the collider is added, so the collider joins an object already in
        // its final pose.
        o->GetTransform().SetEulerAngles(eulerDegrees);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        return c;
    }
    engine::CapsuleCollider* Capsule(const engine::Vector3& at, float radius, float height,
                                     const std::string& name = "capsule") {
        auto* c = Object(name, at)->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        return c;
    }
    template <typename C>
    engine::Rigidbody* Body(C* collider) {
        // The template keyword is required because the type of GetObject() depends on C.
        return collider->GetObject().template AddComponent<engine::Rigidbody>();
    }
    engine::SceneObject* Object(const std::string& name, const engine::Vector3& at) {
        engine::SceneObject* o = World().CreateObject(name);
        o->GetTransform().SetPosition(at);
        return o;
    }
    // Whole physics steps of game time.
    void Steps(int n) {
        // Steps(5) advances 0.1 s; zero or a negative count runs nothing.
        for (int i = 0; i < n; ++i)
            Runtime().Step(0.02f);
    }
};

}  // namespace testing_support
