#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour on a scene object. The engine calls, in this order over a life:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first FixedUpdate or Update), then each frame FixedUpdate
// per physics step, Update and LateUpdate while active and enabled; OnDisable when it stops
// being active and enabled; OnDestroy (once, if it was awoken) when destroyed.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact calls, made by the physics with the other collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;

    // Runs `routine` up to its first wait, then resumes it once a frame after Update. It stops
    // when this object is deactivated or this component destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // The class name, for logs.
    std::string TypeName() const;

  private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    std::size_t updateIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
};

}  // namespace engine

// Component::GetComponent is defined there, once SceneObject is complete.
#include "engine/core/SceneObject.h"
