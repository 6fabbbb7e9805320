#pragma once

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A spring between the rigid body on this object and a connected body (or a fixed point in the
// world when there is none). It pulls when the anchors are farther apart than maxDistance and
// pushes when nearer than minDistance; the damper slows the motion along the spring.
class SpringJoint final : public Component {
  public:
    ~SpringJoint() override;

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody* GetConnectedBody() const { return connectedBody_.Get(); }
    // With autoConfigureConnectedAnchor the connected anchor becomes where this anchor is now, so
    // the spring rests at the present distance.
    void SetConnectedBody(Rigidbody* body);
    float GetSpring() const { return spring_; }
    void SetSpring(float spring);
    float GetDamper() const { return damper_; }
    void SetDamper(float damper);
    float GetMinDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float GetMaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    // In this object's local space.
    const Vector3& GetAnchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor) { anchor_ = anchor; }
    // In the connected body's local space, or the world's without one.
    const Vector3& GetConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor) { connectedAnchor_ = anchor; }
    bool GetAutoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

    // The world positions of the two anchors.
    Vector3 WorldAnchor() const;
    Vector3 WorldConnectedAnchor() const;

  private:
    STONETOWER_COMPONENT_FRIEND(SpringJoint);
    friend class PhysicsWorld;
    friend class Simulation;
    void ConfigureConnectedAnchor();

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.0f};
    Vector3 connectedAnchor_{0.0f};
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    bool autoConfigure_ = true;
    std::weak_ptr<PhysicsWorld> world_;
};

}  // namespace engine
