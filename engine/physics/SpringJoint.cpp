/*
 * Holds a spring's settings and places its two anchors in the world. The joint registers with the
 * running physics world when enabled, and leaves through the weak pointer world_ when disabled or
 * destroyed. With automatic configuration on, enabling it or calling SetConnectedBody moves the
 * connected anchor onto this one.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include "engine/content/ComponentRegistry.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

STONETOWER_COMPONENT(SpringJoint, c) {
    // Bound as a plain field, so setting it this way does not run SetConnectedBody; OnEnable
    // places the anchor later.
    c.Field("connectedBody", &SpringJoint::connectedBody_)
        .Property("spring", &SpringJoint::GetSpring, &SpringJoint::SetSpring)
        .Property("damper", &SpringJoint::GetDamper, &SpringJoint::SetDamper)
        .Property("minDistance", &SpringJoint::GetMinDistance, &SpringJoint::SetMinDistance)
        .Property("maxDistance", &SpringJoint::GetMaxDistance, &SpringJoint::SetMaxDistance)
        .Property("anchor", &SpringJoint::GetAnchor, &SpringJoint::SetAnchor)
        .Property("connectedAnchor", &SpringJoint::GetConnectedAnchor, &SpringJoint::SetConnectedAnchor)
        .Property("autoConfigureConnectedAnchor", &SpringJoint::GetAutoConfigureConnectedAnchor,
                  &SpringJoint::SetAutoConfigureConnectedAnchor);
}

SpringJoint::~SpringJoint() {
    // The lock fails when the world has gone first, and then there is nothing to leave.
    if (auto world = world_.lock()) world->Unregister(*this);
}

void SpringJoint::OnEnable() {
    if (autoConfigure_) ConfigureConnectedAnchor();
    if (PhysicsWorld* world = PhysicsWorld::CurrentIfRunning()) world->Register(*this);
}

void SpringJoint::OnDisable() {
    if (auto world = world_.lock()) world->Unregister(*this);
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    if (autoConfigure_) ConfigureConnectedAnchor();
}

void SpringJoint::SetSpring(float spring) {
    // With zero as the first argument, a NaN becomes 0 just as a negative value does.
    spring_ = std::max(0.0f, spring);
}

void SpringJoint::SetDamper(float damper) {
    damper_ = std::max(0.0f, damper);
}

void SpringJoint::SetMinDistance(float d) {
    minDistance_ = std::max(0.0f, d);
}

void SpringJoint::SetMaxDistance(float d) {
    maxDistance_ = std::max(0.0f, d);
}

Vector3 SpringJoint::WorldAnchor() const {
    return GetTransform().TransformPoint(anchor_);
}

Vector3 SpringJoint::WorldConnectedAnchor() const {
    const Rigidbody* other = connectedBody_.Get();
    return other != nullptr ? other->GetTransform().TransformPoint(connectedAnchor_) : connectedAnchor_;
}

void SpringJoint::ConfigureConnectedAnchor() {
    const Vector3 here = WorldAnchor();
    const Rigidbody* other = connectedBody_.Get();
    // Stored so that WorldConnectedAnchor gives this same point back. For an unrotated, unscaled
    // body at (0, 4, 0) and an anchor at (0, 1, 0), it is (0, -3, 0).
    connectedAnchor_ = other != nullptr ? other->GetTransform().InverseTransformPoint(here) : here;
}

}  // namespace engine
